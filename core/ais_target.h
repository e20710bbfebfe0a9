// The AIS target record: one entry of the target table and of the AIS database file.
#pragma once

#include <cstdint>

// Filled in by the AIS decoding work; the store only needs the type to exist.
struct TAISTarget {
    std::uint8_t MsgType = 0;  // 0 = empty slot
    std::uint32_t MMSI = 0;
    std::int32_t PosLatitude = 0;
    std::int32_t PosLongitude = 0;
};
