/*
 * Reads at most count lines of at most kLongestValueLine characters each. A line too long ends
 * reading and is recorded by number; for example, three good lines then a long one give
 * TooLongLine 4. A failed read leaves Lines empty.
 */
#include "charts/value_lines.h"

#include "base/line_reader.h"

TValueLines ReadValueLines(const std::string& path, std::size_t count) {
    TValueLines v;
    TLineReader reader;
    if (!reader.Open(path)) return v;
    std::string line;
    while (v.Lines.size() < count && reader.Next(line, kLongestValueLine, kLongestValueLine))
        v.Lines.push_back(line);
    if (reader.TooLong()) v.TooLongLine = v.Lines.size() + 1;
    v.Readable = !reader.Failed();
    if (!v.Readable) v.Lines.clear();
    return v;
}
