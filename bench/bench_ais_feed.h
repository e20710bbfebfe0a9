// The recorded AIS feed of bench/data/ais_feed.nmea, one !AIVDM line each.
#pragma once

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> ReadAISFeed() {
    std::ifstream in(WICK_BENCH_DATA "/ais_feed.nmea");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("!AIVDM")) lines.push_back(line);
    return lines;
}
