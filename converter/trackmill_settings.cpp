/*
 * Reads and writes TKM.CFG, four lines: the input name, the output name and two empty lines. It
 * also changes the current folder for the window's browsing and closing.
 */
#include "trackmill_settings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "base/line_reader.h"

namespace {
const char* const kSettingsFile = "TKM.CFG";
}  // namespace

std::optional<TTrackmillSettings> ReadTrackmillSettings(const std::string& folder) {
    TLineReader lines;
    // A settings file that cannot be opened gives no settings.
    if (!lines.Open(FindFile(WithSlash(folder) + kSettingsFile))) return std::nullopt;
    // Lines 3 and 4 hold nothing: only the two names are read, and a short file leaves the
    // missing ones empty.
    TTrackmillSettings s;
    if (lines.Next(s.InFile, kLongestFileName, kLongestFileName))
        lines.Next(s.OutFile, kLongestFileName, kLongestFileName);
    if (lines.Failed() || lines.TooLong()) return std::nullopt;
    return s;
}

std::string WriteTrackmillSettings(const std::string& folder, const TTrackmillSettings& settings) {
    // errno is cleared first, so a failure that sets none is reported as EIO rather than as an
    // earlier error.
    errno = 0;
    if (SafeReplaceFile(WithSlash(folder) + kSettingsFile, TextLines({settings.InFile, settings.OutFile, "", ""})))
        return {};
    return std::strerror(errno != 0 ? errno : EIO);
}

std::string EnterFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    return ec ? ec.message() : std::string();
}

std::string EnterFolderOf(const std::string& nameText) {
    std::size_t sep = nameText.find_last_of("/\\");
    // sep + 1 keeps the separator, so "/x.txt" enters "/" rather than an empty folder name.
    return sep == std::string::npos ? std::string() : EnterFolder(nameText.substr(0, sep + 1));
}
