#include "logs/remarks_rtf.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/files.h"

namespace {

// The generator group tells the program's own files from any other RTF.
const char kHeader[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
    "{\\*\\generator Wickplot remarks;}\\f0\\fs20\r\n";

std::string Hex(std::uint8_t b) {
    char s[3];
    std::snprintf(s, sizeof s, "%02x", b);
    return s;
}

std::string RtfText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one break
        if (c == '\n' || c == '\r') out += "\\par\r\n";
        else if (c == '\t') out += "\\tab ";
        else if (c == '\\' || c == '{' || c == '}') out += std::string("\\") + static_cast<char>(c);
        else if (c >= 0x80) out += "\\'" + Hex(c);
        else if (c >= 0x20) out += static_cast<char>(c);
    }
    return out;
}

std::string RtfPicture(const TDocumentPiece& p) {
    // The goal size is in twips: 15 to a pixel on a 96 dpi screen.
    std::string out = "{\\pict\\pngblip\\picw" + std::to_string(p.Width) + "\\pich" + std::to_string(p.Height) +
                      "\\picwgoal" + std::to_string(p.Width * 15) + "\\pichgoal" + std::to_string(p.Height * 15) +
                      "\r\n";
    for (std::size_t i = 0; i < p.Png.size(); ++i) {
        out += Hex(static_cast<std::uint8_t>(p.Png[i]));
        if (i % 64 == 63) out += "\r\n";
    }
    return out + "}\r\n";
}

constexpr std::size_t kHeaderBytes = sizeof kHeader - 1;

// The file up to its closing brace when the program wrote it; nothing otherwise, and
// nothing for a file past kMostContinuedBytes. Of any other file only its first bytes,
// where the program's header would stand, are read.
std::optional<std::string> ContinuablePart(const std::string& path) {
    std::string bytes;
    if (!ReadFileHead(path, kHeaderBytes, bytes) || bytes != kHeader) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMostContinuedBytes) return std::nullopt;
    // Bounded again: the file may have grown since its size was asked.
    if (!ReadFileHead(path, kMostContinuedBytes + 1, bytes) || bytes.size() > kMostContinuedBytes) return std::nullopt;
    std::size_t end = bytes.find_last_not_of(" \r\n\t");
    if (end == std::string::npos || bytes[end] != '}') return std::nullopt;
    return bytes.substr(0, end);
}

std::string NumberedName(const std::string& requested, int n) {
    if (n == 1) return requested;
    std::size_t slash = requested.find_last_of("/\\");
    std::size_t dot = requested.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = requested.size();
    return requested.substr(0, dot) + "-" + std::to_string(n) + requested.substr(dot);
}

}  // namespace

std::string RtfBody(const std::vector<TDocumentPiece>& pieces) {
    std::string out;
    for (const TDocumentPiece& p : pieces) out += p.IsPicture() ? RtfPicture(p) : RtfText(p.Text);
    return out;
}

std::optional<TRemarksFile> ChooseRemarksFile(const std::string& requested) {
    constexpr int kMostNumbers = 999;
    for (int n = 1; n <= kMostNumbers; ++n) {
        const std::string path = FindFile(NumberedName(requested, n));
        if (!FileExists(path)) return TRemarksFile{path, kHeader};
        if (auto part = ContinuablePart(path)) return TRemarksFile{path, *part};
    }
    return std::nullopt;
}

std::string RtfFile(const TRemarksFile& file, const std::string& body) { return file.Prefix + body + "}\r\n"; }
