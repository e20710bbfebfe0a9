/*
 * Unpacks AIS message payloads. ArmourToSixBit turns each armoured character into a six-bit value
 * in a buffer indexed from 1. GetBits then reads fields by 1-based bit positions across those
 * values, and DecodeAISMessage fills a target from message types 1 to 3 (position), 4 and 11 (base
 * station) and 5 (static data). ArmourToSixBit must fill the buffer before any field is read, and
 * any other message type leaves the target untouched.
 */
#include "ais/ais_decode.h"

#include <algorithm>

std::uint8_t SixBitOfChar(char c) {
    // The modulo of the unsigned code for every byte, so that bytes below "0" and above "w"
    // fold into 0..63 instead of giving negative or oversized values.
    int v = static_cast<unsigned char>(c) - 48;
    // Skips the eight codes between the two character ranges. 'w' (119) gives 71, less 8, which is
    // 63, and '0' gives 0.
    if (v > 40) v -= 8;
    // A space (32) gives -16, which folds to 48.
    return static_cast<std::uint8_t>(((v % 64) + 64) % 64);
}

char CharOfSixBit(std::uint8_t v) {
    v &= 63;
    // Values 0 to 31 become '@' to '_' (1 gives 'A'), and 32 to 63 stay as ' ' to '?'.
    return static_cast<char>(v < 32 ? v + 64 : v);
}

void ArmourToSixBit(std::string_view payload, TAISBits& buffer) {
    // A payload longer than the buffer is cut to kAISBitsValues characters. The first character
    // goes to index 1.
    std::size_t n = std::min<std::size_t>(payload.size(), kAISBitsValues);
    for (std::size_t i = 0; i < n; ++i) buffer[static_cast<long>(i) + 1] = SixBitOfChar(payload[i]);
}

// The message type is the first six-bit value, bits 1 to 6.
int AISMsgType(const TAISBits& buffer) { return buffer[1]; }

std::uint32_t GetBits(const TAISBits& buffer, int first, int last) {
    // Gather the six-bit values that hold the bits (at most six for 30 bits), then cut.
    int firstValue = (first - 1) / 6 + 1;
    int lastValue = (last - 1) / 6 + 1;
    std::uint64_t acc = 0;
    for (int k = firstValue; k <= lastValue; ++k)
        acc = (acc << 6) | (k <= kAISBitsValues ? buffer[k] : 0u);
    int dropped = lastValue * 6 - last;
    int width = last - first + 1;
    return static_cast<std::uint32_t>((acc >> dropped) & ((std::uint64_t{1} << width) - 1));
}

std::string GetSixBitText(const TAISBits& buffer, int first, int last) {
    std::string text;
    text.reserve(static_cast<std::size_t>((last - first + 1) / 6));
    // A trailing group of fewer than six bits gives no character.
    for (int b = first; b + 5 <= last; b += 6) text += CharOfSixBit(static_cast<std::uint8_t>(GetBits(buffer, b, b + 5)));
    return text;
}

namespace {

// A two's-complement field of w bits.
std::int32_t GetSigned(const TAISBits& buffer, int first, int last) {
    int width = last - first + 1;
    std::int64_t v = GetBits(buffer, first, last);
    // An 8-bit rate of turn of 255 has its top bit set, so it becomes 255 - 256 = -1.
    if (v & (std::int64_t{1} << (width - 1))) v -= std::int64_t{1} << width;
    return static_cast<std::int32_t>(v);
}

bool GetFlag(const TAISBits& buffer, int bit) { return GetBits(buffer, bit, bit) == 1; }

template <typename T>
T Get(const TAISBits& buffer, int first, int last) {
    return static_cast<T>(GetBits(buffer, first, last));
}

}  // namespace

void DecodeAISMessage(const TAISBits& b, TAISTarget& w) {
    int type = AISMsgType(b);
    bool position = type >= 1 && type <= 3;
    bool baseStation = type == 4 || type == 11;
    bool statics = type == 5;
    if (!position && !baseStation && !statics) return;

    w.MsgType = static_cast<std::uint8_t>(type);
    w.RepeatInd = Get<std::uint8_t>(b, 7, 8);
    // All three kinds share the repeat indicator and the MMSI at the same bits.
    w.MMSI = GetBits(b, 9, 38);
    if (position) {
        w.NavigationStatus = Get<std::uint8_t>(b, 39, 42);
        w.RateOfTurn = static_cast<std::int8_t>(GetSigned(b, 43, 50));
        w.SOG = Get<std::uint16_t>(b, 51, 60);
        w.PosAccuracy = GetFlag(b, 61);
        w.PosLongitude = GetSigned(b, 62, 89);
        w.PosLatitude = GetSigned(b, 90, 116);
        w.COG = Get<std::uint16_t>(b, 117, 128);
        w.TrueHeading = Get<std::uint16_t>(b, 129, 137);
        w.TimeStamp = Get<std::uint8_t>(b, 138, 143);
        w.RegionalBits = Get<std::uint8_t>(b, 144, 147);
        w.SpareFlag = GetFlag(b, 148);
        w.RAIMFlag = GetFlag(b, 149);
        w.CommState = GetBits(b, 150, 168);
    } else if (baseStation) {
        w.UTCYear = Get<std::uint16_t>(b, 39, 52);
        w.UTCMonth = Get<std::uint16_t>(b, 53, 56);
        w.UTCDay = Get<std::uint16_t>(b, 57, 61);
        w.UTCHour = Get<std::uint16_t>(b, 62, 66);
        w.UTCMinute = Get<std::uint16_t>(b, 67, 72);
        w.UTCSecond = Get<std::uint16_t>(b, 73, 78);
        w.PosAccuracy = GetFlag(b, 79);
        w.PosLongitude = GetSigned(b, 80, 107);
        w.PosLatitude = GetSigned(b, 108, 134);
        w.EPFDType = Get<std::uint8_t>(b, 135, 138);
        w.Reserved1 = 0;
        w.RAIMFlag = GetFlag(b, 149);
        w.CommState = GetBits(b, 150, 168);
    } else {
        w.AISVersion = Get<std::uint8_t>(b, 39, 40);
        w.IMONumber = GetBits(b, 41, 70);
        w.CallSign = GetSixBitText(b, 71, 112);
        w.ShipName = GetSixBitText(b, 113, 232);
        w.ShipType = Get<std::uint16_t>(b, 233, 240);
        w.ToBow = Get<std::uint16_t>(b, 241, 249);
        w.ToStern = Get<std::uint16_t>(b, 250, 258);
        w.ToPort = Get<std::uint16_t>(b, 259, 264);
        w.ToStarboard = Get<std::uint16_t>(b, 265, 270);
        w.EPFDType = Get<std::uint8_t>(b, 271, 274);
        w.ETA = GetBits(b, 275, 294);
        w.Draught = Get<std::uint8_t>(b, 295, 302);
        w.Destination = GetSixBitText(b, 303, 422);
        w.DTE = GetFlag(b, 423);
    }
}
