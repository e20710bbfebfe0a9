// The AIS target record: one entry of the target table and, byte for byte, one record of
// the AIS database file. The file layout (824 bytes, little-endian, padding zero) is fixed
// by the files already on boats, so the reader and writer place every field at its offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/fixed_types.h"

constexpr std::size_t kAISTargetBytes = 824;
constexpr int kAISTrackPoints = 40;

// A track point in degrees, longitude east positive as AIS gives it.
struct TAISTrackPoint {
    double Lat = 0;
    double Long = 0;
    bool operator==(const TAISTrackPoint&) const = default;
};

struct TAISTarget {
    std::uint8_t MsgType = 0;  // type of the last merged message; 0 = empty slot
    std::uint8_t RepeatInd = 0;
    std::uint32_t MMSI = 0;
    std::uint8_t NavigationStatus = 0;
    std::int8_t RateOfTurn = 0;  // as received; -128 = not available
    std::uint16_t SOG = 0;       // 0.1 knot
    bool PosAccuracy = false;
    std::int32_t PosLongitude = 0;  // 1/10000 minute, east positive
    std::int32_t PosLatitude = 0;   // 1/10000 minute, north positive
    std::uint16_t COG = 0;          // 0.1 degree
    std::uint16_t TrueHeading = 0;  // degrees; 511 = not available
    std::uint8_t TimeStamp = 0;
    std::uint8_t RegionalBits = 0;
    bool SpareFlag = false;
    bool RAIMFlag = false;
    std::uint32_t CommState = 0;
    std::uint16_t UTCYear = 0, UTCMonth = 0, UTCDay = 0, UTCHour = 0, UTCMinute = 0, UTCSecond = 0;
    std::uint8_t EPFDType = 0;
    std::uint32_t Reserved1 = 0;
    std::uint8_t AISVersion = 0;
    std::uint32_t IMONumber = 0;
    ShortString<7> CallSign;
    ShortString<20> ShipName;
    std::uint16_t ShipType = 0;
    std::uint16_t ToBow = 0, ToStern = 0, ToPort = 0, ToStarboard = 0;
    std::uint32_t ETA = 0;  // month bits 19-16, day 15-11, hour 10-6, minute 5-0
    std::uint64_t Reserved2 = 0;
    std::uint8_t Draught = 0;  // 0.1 metre
    ShortString<20> Destination;
    bool DTE = false;
    std::uint8_t Reserved3 = 0;
    ShortString<5> FragCount, FragNumber, FragSeqId;  // fields 1-3 of the completing sentence
    double LastHeard = 0;  // days since 30 December 1899, PC clock
    FixedArray<TAISTrackPoint, kAISTrackPoints> Track;  // oldest first
    std::uint16_t TrackCount = 0;

    bool operator==(const TAISTarget&) const = default;
};

// The all-zero record copied over a record to clear it.
extern const TAISTarget AISBlankRecord;

// Writes the 824 bytes of the file layout; padding and the unused bytes of texts are zero.
void WriteAISTarget(const TAISTarget& t, std::uint8_t* out);
// Reads one record of the file layout. A text length above its capacity keeps the capacity.
TAISTarget ReadAISTarget(const std::uint8_t* in);
