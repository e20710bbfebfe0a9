#include "nmea/nmea_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/file_names.h"
#include "base/numbers.h"
#include "base/text.h"
#include "state/store.h"
#include "nmea/templates.h"

bool AssembleNmeaChars(std::string_view chars) {
    std::string& buffer = Store.NmeaRxBuffer;
    // The runs between line-end characters, each in one append; each kind of line end is
    // searched for on its own (a search for either looks at every character twice).
    std::size_t cr = chars.find('\r'), lf = chars.find('\n'), from = 0;
    while (from < chars.size()) {
        std::size_t to = std::min({cr, lf, chars.size()});
        buffer.append(chars.substr(from, to - from));
        from = to + 1;
        if (cr == to) cr = chars.find('\r', from);
        if (lf == to) lf = chars.find('\n', from);
    }
    if (buffer.size() < kNmeaLineLimit) return false;
    buffer.clear();
    Store.NmeaDataSeen = true;
    return true;
}

bool NmeaChecksumHolds(std::string_view line) {
    if (line.empty() || (line[0] != '$' && line[0] != '!')) return false;
    const bool ais = line[0] == '!';
    const std::size_t star = line.find('*');
    if (star == std::string_view::npos) return !ais;
    const std::string_view sentence = line.substr(0, star);
    const std::string_view after = line.substr(star);
    if (after.size() > 3) {
        // The six fields of an AIS sentence are "!AIVDM" and five more before the fill bits.
        constexpr std::ptrdiff_t kAISCommas = 6;
        if (!ais || after[3] != ',' || std::count(sentence.begin(), sentence.end(), ',') < kAISCommas) return false;
    }
    // Digit by digit, either case, with no text made: this runs for every line received.
    const unsigned sum = NmeaChecksumValue(sentence, 2);
    auto digitIs = [](char c, unsigned value) {
        return Upper(c) == "0123456789ABCDEF"[value];
    };
    return after.size() >= 3 && digitIs(after[1], sum >> 4) && digitIs(after[2], sum & 15);
}

TNmeaLineKind NmeaLineKind(std::string_view line, TSentenceChoice sent) {
    std::string_view tag = line.substr(0, 6);
    TNmeaLineKind kind = TNmeaLineKind::Other;
    if ((tag == "$GPRMC" && sent == TSentenceChoice::RMC) || (tag == "$GPGGA" && sent == TSentenceChoice::GGA))
        kind = TNmeaLineKind::Position;
    if (tag == "!AIVDM") kind = TNmeaLineKind::AIS;
    if (kind != TNmeaLineKind::Other && !NmeaChecksumHolds(line)) kind = TNmeaLineKind::Dropped;
    return kind;
}

TNmeaLineKind RouteNmeaLine(TSentenceChoice sent) {
    TNmeaLineKind kind = NmeaLineKind(Store.NmeaRxBuffer, sent);
    if (kind == TNmeaLineKind::Position) Store.NmeaInputLine = Store.NmeaRxBuffer;
    if (kind == TNmeaLineKind::AIS) Store.AISInputLine = Store.NmeaRxBuffer;
    Store.NmeaDataSeen = true;
    Store.NmeaRxBuffer.clear();
    return kind;
}

namespace {

// The most fields any sentence type reads (the combined sentence's field 17).
constexpr int kMaxField = 17;

// Fields 1..kMaxField of a sentence, as CommaField gives them, split in one pass.
struct TNmeaFields {
    std::array<std::string_view, kMaxField + 1> Items{};
    int Present = 0;  // the fields the sentence has, up to kMaxField; those beyond read empty
    std::string_view operator[](int n) const { return Items[static_cast<std::size_t>(n)]; }
};

TNmeaFields SplitNmeaFields(std::string_view sentence) {
    TNmeaFields fields;
    std::size_t comma = sentence.find(',');
    for (int n = 1; n <= kMaxField && comma != std::string_view::npos; ++n) {
        std::size_t next = sentence.find(',', comma + 1);
        std::size_t end = next == std::string_view::npos ? sentence.size() : next;
        fields.Items[static_cast<std::size_t>(n)] = sentence.substr(comma + 1, end - comma - 1);
        fields.Present = n;
        comma = next;
    }
    return fields;
}

// Characters first..first+count-1 (1-based) of s, as far as s reaches.
std::string_view Copy(std::string_view s, std::size_t first, std::size_t count) {
    if (first > s.size()) return {};
    return s.substr(first - 1, count);
}

// Digits with at most one decimal point: how a receiver writes every number the parser
// reads. No sign, exponent or blank, so line noise such as "501e30" or "50-47.5" cannot
// pass for a position.
bool IsPlainNumber(std::string_view text) {
    bool digit = false;
    int points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digit && points <= 1;
}

// A field's number: empty reads as 0; anything else must be a plain number.
bool ReadNumber(std::string_view text, double& x) {
    x = 0;
    if (text.empty()) return true;
    return IsPlainNumber(text) && ParseReal(text, x);
}

// Degrees from ddmm.mmmm (latitude, two degree digits) or dddmm.mmmm (longitude, three),
// within maxDegrees of the equator or the meridian. The minutes may be 60: the program's
// own position sentence writes a fraction that rounds up that way.
bool ReadDegrees(std::string_view text, std::size_t degreeDigits, double maxDegrees, double& deg) {
    deg = 0;
    if (text.empty()) return true;
    std::string_view degreeText = Copy(text, 1, degreeDigits);
    if (!IsPlainNumber(text) || degreeText.find('.') != std::string_view::npos) return false;
    double whole = 0, minutes = 0;
    if (!ReadNumber(degreeText, whole) || !ReadNumber(Copy(text, degreeDigits + 1, 12), minutes)) return false;
    if (minutes > 60 || whole + minutes / 60 > maxDegrees) return false;
    deg = whole + minutes / 60;
    return true;
}

// What one parse writes, gathered first so that a sentence that fails leaves the store alone.
struct TParsedFix {
    double GpsLat, GpsLong;
    std::string GpsTimeText;
    bool PositionValid;
    ShortString<8> GpsQuality, GpsSatellites;
    double GpsHdop, PositionError;
    std::int16_t MagVariation;
    ZeroBasedArray<ShortString<33>, 10> ComField;
    bool EventSentence;
};

// Latitude and longitude from the four fields that follow `first` - 1: north and west
// positive; only "S" and "E" turn the sign. A sentence cut short before the last of them
// (a line without a checksum that lost its end) has no position, not one at zero; nor has
// one whose latitude or longitude is empty, whatever its status says: read as zero, it
// would put the vessel at 0 N 0 W and steer for the route from there.
bool ReadPosition(const TNmeaFields& f, int first, TParsedFix& p) {
    if (f.Present < first + 3) return false;
    if (!ReadDegrees(f[first], 2, 90, p.GpsLat) || !ReadDegrees(f[first + 2], 3, 180, p.GpsLong)) return false;
    if (f[first + 1] == "S") p.GpsLat = -p.GpsLat;
    if (f[first + 3] == "E") p.GpsLong = -p.GpsLong;
    if (f[first].empty() || f[first + 2].empty()) p.PositionValid = false;
    return true;
}

TParsedFix FixFromStore() {
    return {Store.GpsLat,      Store.GpsLong,  Store.GpsTimeText,   Store.PositionValid,
            Store.GpsQuality,  Store.GpsSatellites, Store.GpsHdop, Store.PositionError,
            Store.MagVariation, Store.ComField, Store.EventSentence};
}

void FixToStore(const TParsedFix& p) {
    Store.GpsLat = p.GpsLat;
    Store.GpsLong = p.GpsLong;
    Store.GpsTimeText = p.GpsTimeText;
    Store.PositionValid = p.PositionValid;
    Store.GpsQuality = p.GpsQuality;
    Store.GpsSatellites = p.GpsSatellites;
    Store.GpsHdop = p.GpsHdop;
    Store.PositionError = p.PositionError;
    Store.MagVariation = p.MagVariation;
    Store.ComField = p.ComField;
    Store.EventSentence = p.EventSentence;
}

// The indicator and validity of one fix-quality value.
struct TQualityRow {
    std::string_view Field;
    bool Valid;
    std::string_view Caption;
    TColor Colour;
    std::string_view Quality;
    std::string_view Hint;  // empty: the hint stays as it was
};

constexpr std::array<TQualityRow, 2> kRmcStatuses{{
    {"V", false, "GPS", clRed, "0", "No GPS Position|"},
    {"A", true, "GPS", clLime, "1", "GPS Position|"},
}};

constexpr std::array<TQualityRow, 3> kGgaQualities{{
    {"0", false, "GPS", clRed, "0", ""},
    {"1", true, "GPS", clLime, "1", "GPS Position|"},
    {"2", true, "DGPS", clLime, "2", "Differential GPS Position|"},
}};

constexpr std::array<TQualityRow, 5> kComQualities{{
    {"0", false, "GPS", clRed, "0", "No GPS Position|"},
    {"1", true, "GPS", clLime, "1", "GPS Position|"},
    {"2", true, "DGPS", clLime, "2", "Differential GPS Position|"},
    {"3", true, "DGPSX", clLime, "3", "Trimble Differential GPS Position|"},
    {"4", true, "DGPSF", clLime, "2", "Trimble Differential GPS Position|"},
}};

void ApplyQuality(const TQualityRow& row, TParsedFix& p, TGpsIndicator& ind) {
    p.PositionValid = row.Valid;
    ind.Caption = row.Caption;
    ind.FontColor = row.Colour;
    p.GpsQuality = row.Quality;
    if (!row.Hint.empty()) ind.Hint = std::string(row.Hint);
}

template <std::size_t N>
void ApplyQualityField(const std::array<TQualityRow, N>& table, std::string_view field, TParsedFix& p,
                       TGpsIndicator& ind) {
    for (const auto& row : table)
        if (row.Field == field) ApplyQuality(row, p, ind);
}

bool ParseRmc(const TNmeaFields& f, TParsedFix& p, TGpsIndicator& ind) {
    ApplyQualityField(kRmcStatuses, f[2], p, ind);
    if (!ReadPosition(f, 3, p)) return false;
    p.GpsTimeText = f[1];
    p.GpsSatellites = "";
    // Speed and course are not taken from the sentence, but noise in them shows that the
    // line is damaged.
    double unused = 0;
    if (!ReadNumber(f[7], unused) || !ReadNumber(f[8], unused)) return false;
    double v = 0;
    if (!ReadNumber(f[10], v)) return false;
    if (!f[11].empty() && f[11][0] == 'W') v = -v;
    // A variation that does not fit the whole-degree member is no variation.
    if (std::fabs(v) > std::numeric_limits<std::int16_t>::max()) return false;
    p.MagVariation = static_cast<std::int16_t>(Round(v));
    p.GpsHdop = 0;
    return true;
}

bool ParseGga(const TNmeaFields& f, TParsedFix& p, TGpsIndicator& ind) {
    ApplyQualityField(kGgaQualities, f[6], p, ind);
    if (f[6] == "5") {
        p.PositionValid = true;
        if (Store.AISPlayback) {
            ind.CheckAISMonitor = true;
            ind.FontColor = clRed;
            ind.Hint = "Playback of an AIS monitor mode log file|";
        } else {
            ind.FontColor = clLime;
            ind.Hint = "Live AIS Monitor mode|";
        }
        ind.Caption = "MON";
        p.GpsQuality = "5";
    }
    if (!ReadPosition(f, 2, p)) return false;
    p.GpsTimeText = f[1];
    p.GpsSatellites = f[7];
    return ReadNumber(f[8], p.GpsHdop);
}

bool ParseCom(const TNmeaFields& f, TParsedFix& p, TGpsIndicator& ind) {
    ApplyQualityField(kComQualities, f[6], p, ind);
    p.EventSentence = f[1] == "000000";
    if (p.EventSentence) p.PositionValid = true;
    if (!ReadPosition(f, 2, p)) return false;
    p.GpsTimeText = f[1];
    p.GpsSatellites = f[7];
    for (int i = 1; i <= 9; ++i) p.ComField[i] = f[7 + i];
    p.ComField[0] = f[17];
    return ReadNumber(f[16], p.GpsHdop);
}

}  // namespace

std::string NmeaField(int n) { return std::string(CommaField(Store.NmeaSentence, n)); }

bool ParseNmeaSentence(std::string_view tag, TGpsIndicator& indicator) {
    TParsedFix p = FixFromStore();
    TGpsIndicator ind;
    p.GpsTimeText.clear();
    p.GpsQuality = "";
    p.PositionValid = false;
    // An event flag survives only from one combined sentence to the next: a stale one
    // would restart the track on every ordinary fix.
    p.EventSentence = false;

    const TNmeaFields fields = SplitNmeaFields(Store.NmeaSentence);
    std::string_view type = Copy(tag, 4, 3);
    bool known = type == "RMC" || type == "GGA" || type == "COM";
    bool ok = true;
    if (type == "RMC") ok = ParseRmc(fields, p, ind);
    if (type == "GGA") ok = ParseGga(fields, p, ind);
    if (type == "COM") ok = ParseCom(fields, p, ind);
    if (!ok) return false;

    if (known) {
        p.PositionError = 0;
        if (p.GpsQuality == "2") p.PositionError = 1.6 * p.GpsHdop;
        if (p.GpsQuality == "1") p.PositionError = 10 * p.GpsHdop;
    }
    FixToStore(p);
    indicator = std::move(ind);
    return true;
}

TNmeaInputOutcome TakeNmeaPosition(bool viewOpen, TGpsIndicator& indicator) {
    ShortString<8> source = std::string_view(Store.NmeaSentence).substr(0, 6);
    if (!ParseNmeaSentence(source.view(), indicator)) return TNmeaInputOutcome::Malformed;
    Store.FixSource = source;
    if (Store.PositionValid) {
        Store.PresentLat = Store.GpsLat;
        Store.PresentLong = Store.GpsLong;
    }
    if (!viewOpen) return TNmeaInputOutcome::NoView;
    if (!Store.PositionValid) return TNmeaInputOutcome::NoPosition;
    bool playback = Store.AISPlayback && !Store.NmeaOpen;
    if (playback || !Store.EventSentence) return TNmeaInputOutcome::Fix;
    if (Store.NmeaSentence != Store.LastEventSentence) return TNmeaInputOutcome::EventFix;
    return TNmeaInputOutcome::Nothing;
}

void EndEventFix() {
    Store.LastEventSentence = Store.NmeaSentence;
    Store.FixCount = 0;
}
