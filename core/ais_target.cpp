/*
 * Converts a TAISTarget to and from a fixed little-endian byte record, the form kept by the target
 * table and the AIS database file. Each field sits at a constant offset. Integers are written byte
 * by byte from the low end, texts as a length byte followed by the characters, and doubles by
 * PutLEDouble. WriteAISTarget zeroes the record first, so gaps and unused text bytes are 0, and
 * ReadAISTarget reads back the same offsets.
 */
#include "ais_target.h"

#include <cstring>

#include "records.h"

// A value-initialised record with every field at its default, copied wherever a slot or the work
// record is emptied.
const TAISTarget AISBlankRecord{};

namespace {

// Offsets of the file layout.
enum : std::size_t {
    kMsgType = 0, kRepeatInd = 1, kMMSI = 4, kNavigationStatus = 8, kRateOfTurn = 9, kSOG = 10,
    kPosAccuracy = 12, kPosLongitude = 16, kPosLatitude = 20, kCOG = 24, kTrueHeading = 26,
    kTimeStamp = 28, kRegionalBits = 29, kSpareFlag = 30, kRAIMFlag = 31, kCommState = 32,
    kUTCYear = 36, kUTCMonth = 38, kUTCDay = 40, kUTCHour = 42, kUTCMinute = 44, kUTCSecond = 46,
    kEPFDType = 48, kReserved1 = 52, kAISVersion = 56, kIMONumber = 60, kCallSign = 64,
    kShipName = 72, kShipType = 94, kToBow = 96, kToStern = 98, kToPort = 100, kToStarboard = 102,
    kETA = 104, kReserved2 = 112, kDraught = 120, kDestination = 121, kDTE = 142, kReserved3 = 143,
    kFragCount = 144, kFragNumber = 150, kFragSeqId = 156, kLastHeard = 168, kTrack = 176,
    kTrackCount = 816,
};

template <std::size_t N>
void PutText(std::uint8_t* p, const ShortString<N>& s) {
    // The length byte and the characters are copied as they stand, so the text must fit the bytes
    // before the next offset.
    p[0] = static_cast<std::uint8_t>(s.size());
    std::memcpy(p + 1, s.data(), s.size());
}

template <std::size_t N>
ShortString<N> GetText(const std::uint8_t* p) {
    // A length byte above the capacity N is cut to N, so a read never goes past the field's N
    // characters.
    std::size_t n = p[0] < N ? p[0] : N;
    return ShortString<N>(std::string_view(reinterpret_cast<const char*>(p + 1), n));
}

void PutLE64(std::uint8_t* p, std::uint64_t v) {
    // Byte i holds bits 8i to 8i+7: 0x0201 is written as 01 02 followed by six zero bytes.
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t GetLE64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    // Reading from the top byte down rebuilds the same value, so GetLE64 of what PutLE64 wrote
    // gives v back.
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

}  // namespace

void WriteAISTarget(const TAISTarget& t, std::uint8_t* out) {
    // out must hold kAISTargetBytes bytes; zeroing them keeps padding and unused text bytes at 0,
    // so equal records write equal bytes.
    std::memset(out, 0, kAISTargetBytes);
    out[kMsgType] = t.MsgType;
    out[kRepeatInd] = t.RepeatInd;
    PutLE32(out + kMMSI, t.MMSI);
    out[kNavigationStatus] = t.NavigationStatus;
    // Signed fields go through their unsigned form and come back by the reverse cast in
    // ReadAISTarget, keeping their two's complement bits: a rate of turn of -1 is stored as 0xFF.
    out[kRateOfTurn] = static_cast<std::uint8_t>(t.RateOfTurn);
    PutLE16(out + kSOG, t.SOG);
    out[kPosAccuracy] = t.PosAccuracy;
    PutLE32(out + kPosLongitude, static_cast<std::uint32_t>(t.PosLongitude));
    PutLE32(out + kPosLatitude, static_cast<std::uint32_t>(t.PosLatitude));
    PutLE16(out + kCOG, t.COG);
    PutLE16(out + kTrueHeading, t.TrueHeading);
    out[kTimeStamp] = t.TimeStamp;
    out[kRegionalBits] = t.RegionalBits;
    out[kSpareFlag] = t.SpareFlag;
    out[kRAIMFlag] = t.RAIMFlag;
    PutLE32(out + kCommState, t.CommState);
    PutLE16(out + kUTCYear, t.UTCYear);
    PutLE16(out + kUTCMonth, t.UTCMonth);
    PutLE16(out + kUTCDay, t.UTCDay);
    PutLE16(out + kUTCHour, t.UTCHour);
    PutLE16(out + kUTCMinute, t.UTCMinute);
    PutLE16(out + kUTCSecond, t.UTCSecond);
    out[kEPFDType] = t.EPFDType;
    PutLE32(out + kReserved1, t.Reserved1);
    out[kAISVersion] = t.AISVersion;
    PutLE32(out + kIMONumber, t.IMONumber);
    PutText(out + kCallSign, t.CallSign);
    PutText(out + kShipName, t.ShipName);
    PutLE16(out + kShipType, t.ShipType);
    PutLE16(out + kToBow, t.ToBow);
    PutLE16(out + kToStern, t.ToStern);
    PutLE16(out + kToPort, t.ToPort);
    PutLE16(out + kToStarboard, t.ToStarboard);
    PutLE32(out + kETA, t.ETA);
    PutLE64(out + kReserved2, t.Reserved2);
    out[kDraught] = t.Draught;
    PutText(out + kDestination, t.Destination);
    out[kDTE] = t.DTE;
    out[kReserved3] = t.Reserved3;
    PutText(out + kFragCount, t.FragCount);
    PutText(out + kFragNumber, t.FragNumber);
    PutText(out + kFragSeqId, t.FragSeqId);
    PutLEDouble(out + kLastHeard, t.LastHeard);
    // The track is 1-based: point i lands in the 16-byte slot i-1, latitude then longitude.
    for (int i = 1; i <= kAISTrackPoints; ++i) {
        std::uint8_t* p = out + kTrack + static_cast<std::size_t>(i - 1) * 16;
        PutLEDouble(p, t.Track[i].Lat);
        PutLEDouble(p + 8, t.Track[i].Long);
    }
    PutLE16(out + kTrackCount, t.TrackCount);
}

TAISTarget ReadAISTarget(const std::uint8_t* in) {
    // in must hold the bytes WriteAISTarget writes; each text length is trusted only up to its
    // field's capacity.
    TAISTarget t;
    t.MsgType = in[kMsgType];
    t.RepeatInd = in[kRepeatInd];
    t.MMSI = GetLE32(in + kMMSI);
    t.NavigationStatus = in[kNavigationStatus];
    t.RateOfTurn = static_cast<std::int8_t>(in[kRateOfTurn]);
    t.SOG = GetLE16(in + kSOG);
    // Flags read as true for any non-zero byte.
    t.PosAccuracy = in[kPosAccuracy] != 0;
    t.PosLongitude = static_cast<std::int32_t>(GetLE32(in + kPosLongitude));
    t.PosLatitude = static_cast<std::int32_t>(GetLE32(in + kPosLatitude));
    t.COG = GetLE16(in + kCOG);
    t.TrueHeading = GetLE16(in + kTrueHeading);
    t.TimeStamp = in[kTimeStamp];
    t.RegionalBits = in[kRegionalBits];
    t.SpareFlag = in[kSpareFlag] != 0;
    t.RAIMFlag = in[kRAIMFlag] != 0;
    t.CommState = GetLE32(in + kCommState);
    t.UTCYear = GetLE16(in + kUTCYear);
    t.UTCMonth = GetLE16(in + kUTCMonth);
    t.UTCDay = GetLE16(in + kUTCDay);
    t.UTCHour = GetLE16(in + kUTCHour);
    t.UTCMinute = GetLE16(in + kUTCMinute);
    t.UTCSecond = GetLE16(in + kUTCSecond);
    t.EPFDType = in[kEPFDType];
    t.Reserved1 = GetLE32(in + kReserved1);
    t.AISVersion = in[kAISVersion];
    t.IMONumber = GetLE32(in + kIMONumber);
    t.CallSign = GetText<7>(in + kCallSign);
    t.ShipName = GetText<20>(in + kShipName);
    t.ShipType = GetLE16(in + kShipType);
    t.ToBow = GetLE16(in + kToBow);
    t.ToStern = GetLE16(in + kToStern);
    t.ToPort = GetLE16(in + kToPort);
    t.ToStarboard = GetLE16(in + kToStarboard);
    t.ETA = GetLE32(in + kETA);
    t.Reserved2 = GetLE64(in + kReserved2);
    t.Draught = in[kDraught];
    t.Destination = GetText<20>(in + kDestination);
    t.DTE = in[kDTE] != 0;
    t.Reserved3 = in[kReserved3];
    t.FragCount = GetText<5>(in + kFragCount);
    t.FragNumber = GetText<5>(in + kFragNumber);
    t.FragSeqId = GetText<5>(in + kFragSeqId);
    t.LastHeard = GetLEDouble(in + kLastHeard);
    for (int i = 1; i <= kAISTrackPoints; ++i) {
        const std::uint8_t* p = in + kTrack + static_cast<std::size_t>(i - 1) * 16;
        t.Track[i].Lat = GetLEDouble(p);
        t.Track[i].Long = GetLEDouble(p + 8);
    }
    t.TrackCount = GetLE16(in + kTrackCount);
    return t;
}
