// The remarks document as the program saves it: RTF, which every word processor opens, under
// the ".doc" name the day's logs give it. A file the program wrote can be continued: the
// remarks of a later period on the same day are written after what it holds, before its
// closing brace, so that the morning's remarks are never lost.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// A day's remarks with a few dozen pictures of the views run to a few megabytes.
constexpr std::size_t kMostContinuedBytes = std::size_t{16} << 20;

// Text (code page 1252, CR LF for a new paragraph) or a picture (PNG bytes, size in pixels).
struct TDocumentPiece {
    std::string Text;
    std::string Png;
    int Width = 0, Height = 0;
    bool IsPicture() const { return !Png.empty(); }
};

// The pieces as the body of an RTF document.
std::string RtfBody(const std::vector<TDocumentPiece>& pieces);

// Where a document saved under a name goes, and what the file begins with: a new file, or
// one the program wrote before, continued. A file of that name the program did not write is
// left as it is, and the name with the next free number is taken instead ("14-12-26-2.doc").
// So is one the program wrote that has grown past kMostContinuedBytes: continuing it would
// hold all of it in memory for the rest of the session. Of a file that is not continued only
// the first bytes, where the program's header would stand, are read.
struct TRemarksFile {
    std::string Path;
    std::string Prefix;  // the file up to where the new body goes
};
std::optional<TRemarksFile> ChooseRemarksFile(const std::string& requested);

// The whole file: the prefix, the body and the closing brace.
std::string RtfFile(const TRemarksFile& file, const std::string& body);
