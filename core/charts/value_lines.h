// The small value files beside charts and chartlets (the chart configuration, the chartlet
// reference): one number a line, read from the start of its line with the rest of the line
// skipped. Only the lines a layout has are read, and none longer than a value line can be,
// so a file of any size costs no more than a small one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/line_reader.h"

// The longest value line taken: the program writes a number in at most 23 characters, and
// what a hand put around it (blanks, a note after it) fits ten times over. A longer line is
// no value line, and reading stops at it as at a line that holds no number.
constexpr std::size_t kLongestValueLine = 255;

// What reading a value file takes from the disk at most, whatever its size: the line
// reader's one buffer, which holds every line of any of these layouts.
constexpr std::size_t kValueFileReadBound = TLineReader::kReadBytes;

struct TValueLines {
    // False when the file cannot be opened or read: as if it were not there.
    bool Readable = false;
    // The lines read, at most as many as asked for, without their ends.
    std::vector<std::string> Lines;
    // The number (from 1) of a line that ran past kLongestValueLine; 0 when none did. Lines
    // holds the lines before it.
    std::size_t TooLongLine = 0;
    // Lines the file has, as far as they were read: the one too long counts.
    std::size_t Count() const { return TooLongLine ? TooLongLine : Lines.size(); }
};

// The first `count` lines of a file.
TValueLines ReadValueLines(const std::string& path, std::size_t count);
