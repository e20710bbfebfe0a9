/*
 * Checks the AIS decoder in four ways: how armoured six-bit payload characters map to bit values,
 * how bit fields are read across character boundaries, how signed positions decode, and that real
 * NMEA sentences decode to the field values of a frozen set of expectations. Expected records are
 * read from a text fixture through a table of named field accessors. These accessors turn each
 * field to and from text, so a mismatch is reported by field name. BitWriter builds synthetic
 * payloads bit by bit for edge values. Decoded targets are also written through the record layout
 * to check where static-report fields land.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "ais/ais_decode.h"
#include "ais/ais_targets.h"
#include "base/records.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// The record's fields by name, as texts, for the frozen expectations and their diffs.
struct FieldAccess {
    const char* Name;
    // Get renders the field as text and Set parses that same text back, so values read from the
    // fixture compare with decoded ones in the same form.
    std::function<std::string(const TAISTarget&)> Get;
    std::function<void(TAISTarget&, const std::string&)> Set;
};

template <typename T>
FieldAccess Number(const char* name, T TAISTarget::*member) {
    // Numbers pass through long long in both directions, so booleans print as 0 or 1 and signed
    // fields keep their sign. The setter casts the parsed value back to the member's type.
    return {name, [member](const TAISTarget& t) { return std::to_string(static_cast<long long>(t.*member)); },
            [member](TAISTarget& t, const std::string& v) { t.*member = static_cast<T>(std::stoll(v)); }};
}

template <std::size_t N>
FieldAccess Text(const char* name, ShortString<N> TAISTarget::*member) {
    // Texts are shown in double quotes so trailing spaces stay visible. The setter drops the first
    // and last character, so it expects the value to be quoted that way.
    return {name, [member](const TAISTarget& t) { return "\"" + (t.*member).str() + "\""; },
            [member](TAISTarget& t, const std::string& v) { t.*member = v.substr(1, v.size() - 2); }};
}

const std::vector<FieldAccess>& Fields() {
    // Built once, on the first call. Reserved2, Reserved3, LastHeard, Track and TrackCount are not
    // listed, so only the whole-record comparison covers them.
    static const std::vector<FieldAccess> fields = {
        Number("MsgType", &TAISTarget::MsgType), Number("RepeatInd", &TAISTarget::RepeatInd),
        Number("MMSI", &TAISTarget::MMSI), Number("NavigationStatus", &TAISTarget::NavigationStatus),
        Number("RateOfTurn", &TAISTarget::RateOfTurn), Number("SOG", &TAISTarget::SOG),
        Number("PosAccuracy", &TAISTarget::PosAccuracy), Number("PosLongitude", &TAISTarget::PosLongitude),
        Number("PosLatitude", &TAISTarget::PosLatitude), Number("COG", &TAISTarget::COG),
        Number("TrueHeading", &TAISTarget::TrueHeading), Number("TimeStamp", &TAISTarget::TimeStamp),
        Number("RegionalBits", &TAISTarget::RegionalBits), Number("SpareFlag", &TAISTarget::SpareFlag),
        Number("RAIMFlag", &TAISTarget::RAIMFlag), Number("CommState", &TAISTarget::CommState),
        Number("UTCYear", &TAISTarget::UTCYear), Number("UTCMonth", &TAISTarget::UTCMonth),
        Number("UTCDay", &TAISTarget::UTCDay), Number("UTCHour", &TAISTarget::UTCHour),
        Number("UTCMinute", &TAISTarget::UTCMinute), Number("UTCSecond", &TAISTarget::UTCSecond),
        Number("EPFDType", &TAISTarget::EPFDType), Number("Reserved1", &TAISTarget::Reserved1),
        Number("AISVersion", &TAISTarget::AISVersion), Number("IMONumber", &TAISTarget::IMONumber),
        Text("CallSign", &TAISTarget::CallSign), Text("ShipName", &TAISTarget::ShipName),
        Number("ShipType", &TAISTarget::ShipType), Number("ToBow", &TAISTarget::ToBow),
        Number("ToStern", &TAISTarget::ToStern), Number("ToPort", &TAISTarget::ToPort),
        Number("ToStarboard", &TAISTarget::ToStarboard), Number("ETA", &TAISTarget::ETA),
        Number("Draught", &TAISTarget::Draught), Text("Destination", &TAISTarget::Destination),
        Number("DTE", &TAISTarget::DTE), Text("FragCount", &TAISTarget::FragCount),
        Text("FragNumber", &TAISTarget::FragNumber), Text("FragSeqId", &TAISTarget::FragSeqId),
    };
    return fields;
}

struct Expected {
    std::string Line;  // the sentence that completes the message
    TAISTarget Record;
};

std::vector<Expected> ReadExpected(const std::string& path) {
    // The fixture is a list of blocks. A line "message <sentence>" starts a record from
    // AISBlankRecord, then each "<field> <value>" line sets one field until "end".
    std::vector<Expected> out;
    std::istringstream in(ReadAll(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("message ", 0) == 0) {
            // substr(8) drops the "message " prefix, leaving the sentence that completes the
            // message.
            out.push_back({line.substr(8), AISBlankRecord});
            continue;
        }
        if (line == "end" || line.empty()) continue;
        // Splits at the first space only, so a quoted text value may itself contain spaces.
        std::string name = line.substr(0, line.find(' '));
        std::string value = line.substr(name.size() + 1);
        bool known = false;
        for (const auto& f : Fields())
            if (name == f.Name) {
                f.Set(out.back().Record, value);
                known = true;
            }
        // A field name not in Fields() fails the test rather than being ignored.
        EXPECT_TRUE(known) << name;
    }
    return out;
}

// A payload built bit by bit: the message layouts' edge values without a receiver.
struct BitWriter {
    std::vector<int> Bits;
    void Put(std::uint64_t v, int width) {
        // Appends the low width bits of v, most significant first, which is the order in which the
        // payload is read.
        for (int i = width - 1; i >= 0; --i) Bits.push_back(static_cast<int>((v >> i) & 1));
    }
    std::string Armour() const {
        std::string s;
        // Packs six bits per character and zero-fills the last group. Values 0 to 39 map to '0'
        // through 'W' and 40 to 63 map to '`' through 'w', so 40 gives '`' and 63 gives 'w'.
        for (std::size_t i = 0; i < Bits.size(); i += 6) {
            int v = 0;
            for (std::size_t j = i; j < i + 6; ++j) v = v * 2 + (j < Bits.size() ? Bits[j] : 0);
            s += static_cast<char>(v < 40 ? v + 48 : v + 56);
        }
        return s;
    }
};

TAISTarget Decode(const std::string& payload) {
    // The bits start zeroed, so any bit past the end of the payload reads as zero.
    TAISBits bits{};
    ArmourToSixBit(payload, bits);
    TAISTarget t;
    DecodeAISMessage(bits, t);
    return t;
}

class AISDecodeTest : public StoreTest {};

}  // namespace

TEST(AISFields, SixBitArmourFoldsEveryByteIntoRange) {
    // Every byte, not only the armour characters, yields a value from 0 to 63. 'X' folds to 40
    // like '`', and 'x' folds to 0 like '0'.
    struct Case { char c; int v; };
    const Case cases[] = {{'0', 0}, {'W', 39}, {'X', 40}, {'`', 40}, {'w', 63}, {' ', 48},
                          {'\0', 16}, {'\x80', 8}, {'\xff', 7}, {'x', 0}};
    for (const auto& c : cases) EXPECT_EQ(SixBitOfChar(c.c), c.v) << int(static_cast<unsigned char>(c.c));
    // The reverse mapping is the six-bit text alphabet: 0 to 31 give '@' to '_' and 32 to 63 give
    // ' ' to '?'.
    EXPECT_EQ(CharOfSixBit(0), '@');
    EXPECT_EQ(CharOfSixBit(31), '_');
    EXPECT_EQ(CharOfSixBit(32), ' ');
    EXPECT_EQ(CharOfSixBit(63), '?');
}

TEST(AISFields, BitsAcrossValueBoundaries) {
    TAISBits b{};
    ArmourToSixBit("w0w0w0", b);  // 111111 000000 111111 ...
    EXPECT_EQ(AISMsgType(b), 63);
    // Bit positions count from 1 and include both ends.
    EXPECT_EQ(GetBits(b, 1, 6), 63u);
    // Bits 5 and 6 are the last two ones of the first character, and bits 7 and 8 the first two
    // zeros of the second, giving 1100.
    EXPECT_EQ(GetBits(b, 5, 8), 0b1100u);
    // Bit 6 is one, bits 7 to 12 are zero, 13 to 18 are one and 19 is zero, so fourteen bits read
    // as 10000001111110.
    EXPECT_EQ(GetBits(b, 6, 19), 0b10000001111110u);
    EXPECT_EQ(GetBits(b, 1, 30), 0b111111000000111111000000111111u);
    EXPECT_EQ(GetBits(b, 37, 42), 0u);  // past the payload: zero
    EXPECT_EQ(GetSixBitText(b, 1, 12), "?@");
}

TEST(AISFields, AllOnesPositionsAreMinusOne) {
    // A type 1 report: 6 bits of type, 2 of repeat and 30 of MMSI, then 23 bits before the
    // position. The longitude is 28 bits of all ones and the latitude 27 bits of all ones, and 52
    // filler bits make 168 bits in all.
    BitWriter lon;
    lon.Put(1, 6);
    lon.Put(0, 2);
    lon.Put(123456789, 30);
    lon.Put(0, 23);
    lon.Put((1u << 28) - 1, 28);
    lon.Put((1u << 27) - 1, 27);
    lon.Put(0, 52);
    TAISTarget t = Decode(lon.Armour());
    EXPECT_EQ(t.MMSI, 123456789u);
    // All ones in a signed 28- or 27-bit field sign-extends to -1.
    EXPECT_EQ(t.PosLongitude, -1);
    EXPECT_EQ(t.PosLatitude, -1);

    // A type 4 report puts 79 bits before the same position fields: 6 of type, 32 of repeat and
    // MMSI, and 41 of time fields. It ends with 34 filler bits, for 168 in all.
    BitWriter base;
    base.Put(4, 6);
    base.Put(0, 32);
    base.Put(0, 41);
    base.Put((1u << 28) - 1, 28);
    base.Put((1u << 27) - 1, 27);
    base.Put(0, 34);
    t = Decode(base.Armour());
    EXPECT_EQ(t.PosLongitude, -1);
    EXPECT_EQ(t.PosLatitude, -1);
}

// The frozen feed: real sentences, single and in two parts, and the fields an established
// decoder gives for them; types this program does not decode leave the blank record.
TEST_F(AISDecodeTest, RealSentencesDecodeAsAnEstablishedDecoderDoes) {
    // The fixture holds one expected block per completed message, fourteen in all, in feed order.
    auto expected = ReadExpected(FixturePath("core/fixtures/ais/expected_fields.txt"));
    ASSERT_EQ(expected.size(), 14u);
    std::istringstream feed(ReadAll(FixturePath("core/fixtures/ais/sample_feed.nmea")));
    std::string line;
    std::size_t next = 0;
    while (std::getline(feed, line)) {
        // Only a sentence that completes a message returns true, so the first part of a two-part
        // message is skipped and expectations are used one per decoded message.
        if (!AssembleAISSentence(line)) continue;
        ASSERT_LT(next, expected.size());
        const Expected& e = expected[next++];
        EXPECT_EQ(line, e.Line);
        // The field-by-field comparison names the field that differs; the whole-record check after
        // it also covers fields not in the table.
        for (const auto& f : Fields())
            EXPECT_EQ(f.Get(Store.AISWork), f.Get(e.Record)) << f.Name << " of " << e.Line;
        EXPECT_EQ(Store.AISWork, e.Record) << e.Line;
    }
    EXPECT_EQ(next, expected.size());
}

TEST_F(AISDecodeTest, StaticReportBytesSitAtTheirOffsets) {
    // The first part's result is not checked; only the second part completes the message.
    AssembleAISSentence("!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C");
    ASSERT_TRUE(AssembleAISSentence("!AIVDM,2,2,1,A,88888888880,2*25"));
    std::uint8_t r[kAISTargetBytes];
    // Filling the buffer with 0xAA first shows that padding is written as zero rather than left
    // untouched.
    std::memset(r, 0xAA, sizeof r);
    WriteAISTarget(Store.AISWork, r);
    auto hex = [&](std::size_t at, std::size_t n) { return HexBytes(r + at, n); };
    // A text field is a length byte followed by that many characters.
    auto text = [&](std::size_t at) { return std::string(reinterpret_cast<const char*>(r + at + 1), r[at]); };
    EXPECT_EQ(hex(0, 8), "05 00 00 00 98 6A F7 14");  // type, repeat, padding, MMSI 351759000
    EXPECT_EQ(hex(56, 8), "00 00 00 00 BE 60 8B 00");  // AIS version, padding, IMO 9134270
    EXPECT_EQ(text(64), "3FOF8  ");
    EXPECT_EQ(text(72), "EVER DIADEM         ");
    EXPECT_EQ(hex(93, 11), "00 46 00 E1 00 46 00 01 00 1F 00");  // padding, ship type 70, 225/70/1/31
    EXPECT_EQ(hex(104, 4), "80 7B 05 00");  // ETA 359296: 15 May 14:00
    EXPECT_EQ(r[48], 1);    // EPFD type
    EXPECT_EQ(r[120], 122); // draught
    EXPECT_EQ(text(121), "NEW YORK            ");
    EXPECT_EQ(hex(142, 2), "00 00");
    EXPECT_EQ(text(144), "2");
    EXPECT_EQ(text(150), "2");
    EXPECT_EQ(text(156), "1");
    EXPECT_EQ(hex(816, 8), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(ReadAISTarget(r), Store.AISWork);
}

TEST(AISRecord, EveryFieldRoundTripsThroughTheFileLayout) {
    TAISTarget t;
    t.MsgType = 3;
    t.RepeatInd = 2;
    t.MMSI = 987654321;
    t.RateOfTurn = -128;
    t.PosLongitude = -74037230;
    t.PosLatitude = -29028980;
    t.TrueHeading = 511;
    t.SpareFlag = t.RAIMFlag = t.PosAccuracy = t.DTE = true;
    t.CommState = 0x7FFFF;
    t.UTCYear = 2026;
    t.UTCSecond = 59;
    t.Reserved2 = 0x0102030405060708ull;
    t.CallSign = "ABCDEFG";
    t.ShipName = "A SHIP NAME OF TWENT";
    t.Destination = "@@@@";
    t.FragSeqId = "12345";
    t.LastHeard = 46371.4375;
    t.Track[1] = {51.5, -0.25};
    t.Track[40] = {-33.9, 151.2};
    t.TrackCount = 40;
    std::uint8_t bytes[kAISTargetBytes];
    WriteAISTarget(t, bytes);
    EXPECT_EQ(ReadAISTarget(bytes), t);
    // LastHeard is stored as a little-endian double at offset 168.
    EXPECT_DOUBLE_EQ(GetLEDouble(bytes + 168), 46371.4375);
    // Point 40's longitude is the second double of its 16-byte slot, eight bytes into it, at 176 +
    // 39 * 16 + 8.
    EXPECT_DOUBLE_EQ(GetLEDouble(bytes + 176 + 39 * 16 + 8), 151.2);

    bytes[72] = 200;  // a text length past its capacity keeps the capacity
    EXPECT_EQ(ReadAISTarget(bytes).ShipName.size(), 20u);
}
