/*
 * Converts the tidal atlas records between file bytes and structs: a diamond position is two
 * six-byte reals, latitude at offset 0 and longitude at 6, and a stream table is 13 hours of set
 * then rate, four bytes per hour.
 */
#include "nav/tide_records.h"

#include "base/records.h"

TDiamondPos ReadDiamondPos(const std::uint8_t* in) { return {GetReal48(in), GetReal48(in + 6)}; }

void WriteDiamondPos(const TDiamondPos& d, std::uint8_t* out) {
    PutReal48(out, d.Lat);
    PutReal48(out + 6, d.Long);
}

TTidalFlow ReadTidalFlow(const std::uint8_t* in) {
    TTidalFlow f;
    for (std::size_t j = 0; j < 13; ++j) {
        f.Set[j] = static_cast<std::int16_t>(GetLE16(in + 4 * j));
        f.Rate[j] = static_cast<std::int16_t>(GetLE16(in + 4 * j + 2));
    }
    return f;
}

void WriteTidalFlow(const TTidalFlow& f, std::uint8_t* out) {
    for (std::size_t j = 0; j < 13; ++j) {
        PutLE16(out + 4 * j, static_cast<std::uint16_t>(f.Set[j]));
        PutLE16(out + 4 * j + 2, static_cast<std::uint16_t>(f.Rate[j]));
    }
}
