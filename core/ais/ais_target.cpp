/*
 * Converts a TAISTarget to and from its fixed 824-byte file record. The table kFields pairs each
 * member pointer with its byte offset. WriteAISTarget zeroes the record, then walks the table, and
 * std::visit picks the Put overload that matches the member's type. ReadAISTarget walks the same
 * table with Get, so the two stay symmetric as long as they share that one table.
 */
#include "ais/ais_target.h"

#include <concepts>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/records.h"

// Value-initialised, so every number is zero, every flag false and every text and track point
// empty.
const TAISTarget AISBlankRecord{};

namespace {

using TTrack = FixedArray<TAISTrackPoint, kAISTrackPoints>;
using TField = std::variant<std::uint8_t TAISTarget::*, std::int8_t TAISTarget::*, bool TAISTarget::*,
                            std::uint16_t TAISTarget::*, std::uint32_t TAISTarget::*, std::int32_t TAISTarget::*,
                            std::uint64_t TAISTarget::*, double TAISTarget::*, ShortString<5> TAISTarget::*,
                            ShortString<7> TAISTarget::*, ShortString<20> TAISTarget::*, TTrack TAISTarget::*>;

// Where each field lies in the file layout; the width is the field's own. The bytes between
// them are padding.
struct TFieldAt {
    std::size_t Offset;
    // A pointer to a member of TAISTarget; its type in the variant chooses how many bytes are
    // written and in what form.
    TField Member;
};

// Offsets must not overlap. ShipName at 72 takes a length byte and 20 characters, up to 92. The 40
// track points of 16 bytes take 176 to 816, and TrackCount ends at 818. Bytes not covered stay as
// the memset left them.
const TFieldAt kFields[] = {
    {0, &TAISTarget::MsgType},       {1, &TAISTarget::RepeatInd},    {4, &TAISTarget::MMSI},
    {8, &TAISTarget::NavigationStatus}, {9, &TAISTarget::RateOfTurn}, {10, &TAISTarget::SOG},
    {12, &TAISTarget::PosAccuracy},  {16, &TAISTarget::PosLongitude}, {20, &TAISTarget::PosLatitude},
    {24, &TAISTarget::COG},          {26, &TAISTarget::TrueHeading},  {28, &TAISTarget::TimeStamp},
    {29, &TAISTarget::RegionalBits}, {30, &TAISTarget::SpareFlag},    {31, &TAISTarget::RAIMFlag},
    {32, &TAISTarget::CommState},    {36, &TAISTarget::UTCYear},      {38, &TAISTarget::UTCMonth},
    {40, &TAISTarget::UTCDay},       {42, &TAISTarget::UTCHour},      {44, &TAISTarget::UTCMinute},
    {46, &TAISTarget::UTCSecond},    {48, &TAISTarget::EPFDType},     {52, &TAISTarget::Reserved1},
    {56, &TAISTarget::AISVersion},   {60, &TAISTarget::IMONumber},    {64, &TAISTarget::CallSign},
    {72, &TAISTarget::ShipName},     {94, &TAISTarget::ShipType},     {96, &TAISTarget::ToBow},
    {98, &TAISTarget::ToStern},      {100, &TAISTarget::ToPort},      {102, &TAISTarget::ToStarboard},
    {104, &TAISTarget::ETA},         {112, &TAISTarget::Reserved2},   {120, &TAISTarget::Draught},
    {121, &TAISTarget::Destination}, {142, &TAISTarget::DTE},         {143, &TAISTarget::Reserved3},
    {144, &TAISTarget::FragCount},   {150, &TAISTarget::FragNumber},  {156, &TAISTarget::FragSeqId},
    {168, &TAISTarget::LastHeard},   {176, &TAISTarget::Track},       {816, &TAISTarget::TrackCount},
};

// Integers little-endian in their own width; a Boolean one byte.
template <std::integral T>
void Put(std::uint8_t* p, T v) {
    const auto u = static_cast<std::make_unsigned_t<T>>(v);
    // Signed values go through their unsigned twin, so -128 in an int8_t is stored as byte 0x80.
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
template <std::integral T>
void Get(const std::uint8_t* p, T& v) {
    std::uint64_t u = 0;
    // Reads from the last byte down, shifting each one in: bytes {0x34, 0x12} give 0x12, then
    // 0x1234.
    for (std::size_t i = sizeof(T); i-- > 0;) u = (u << 8) | p[i];
    v = static_cast<T>(static_cast<std::make_unsigned_t<T>>(u));
}
void Put(std::uint8_t* p, bool v) { p[0] = v ? 1 : 0; }
void Get(const std::uint8_t* p, bool& v) { v = p[0] != 0; }

void Put(std::uint8_t* p, double v) { PutLEDouble(p, v); }
void Get(const std::uint8_t* p, double& v) { v = GetLEDouble(p); }

// A length byte and the characters; a length above the capacity keeps the capacity.
template <std::size_t N>
void Put(std::uint8_t* p, const ShortString<N>& s) {
    p[0] = static_cast<std::uint8_t>(s.size());
    // Only the used characters are copied; the rest of the capacity keeps the zeroes from
    // WriteAISTarget's memset.
    std::memcpy(p + 1, s.data(), s.size());
}
template <std::size_t N>
void Get(const std::uint8_t* p, ShortString<N>& s) {
    // Clamps a corrupt length: a CallSign (capacity 7) whose length byte says 9 reads just 7
    // characters.
    std::size_t n = p[0] < N ? p[0] : N;
    s = std::string_view(reinterpret_cast<const char*>(p + 1), n);
}

// Each point latitude, then longitude.
void Put(std::uint8_t* p, const TTrack& track) {
    // Writes every slot of the track, not only the first TrackCount, so unused points are stored
    // as they are held.
    for (const TAISTrackPoint& point : track) {
        Put(p, point.Lat);
        Put(p + 8, point.Long);
        p += 16;
    }
}
void Get(const std::uint8_t* p, TTrack& track) {
    for (TAISTrackPoint& point : track) {
        Get(p, point.Lat);
        Get(p + 8, point.Long);
        p += 16;
    }
}

}  // namespace

void WriteAISTarget(const TAISTarget& t, std::uint8_t* out) {
    std::memset(out, 0, kAISTargetBytes);
    // The record is zeroed first, so padding and unused text bytes come out zero whatever the
    // buffer held.
    for (const TFieldAt& f : kFields) std::visit([&](auto member) { Put(out + f.Offset, t.*member); }, f.Member);
}

TAISTarget ReadAISTarget(const std::uint8_t* in) {
    TAISTarget t;
    // Each listed member is overwritten in turn; the defaults of t matter only for members missing
    // from kFields.
    for (const TFieldAt& f : kFields) std::visit([&](auto member) { Get(in + f.Offset, t.*member); }, f.Member);
    return t;
}
