#include "nmea/templates.h"

#include <cmath>
#include <vector>

#include "geo/measuring.h"
#include "base/numbers.h"
#include "base/services.h"
#include "base/text.h"
#include "state/settings.h"
#include "state/store.h"

namespace {

constexpr std::size_t kFieldLimit = 33;

std::string Limit(std::string s) {
    if (s.size() > kFieldLimit) s.resize(kFieldLimit);
    return s;
}

std::string Two(int n) { return ZeroFill(FormatInt(n, 2)); }

// The text up to its first blank; nothing when it holds no blank.
std::string UpToFirstBlank(std::string_view s) {
    std::size_t blank = s.find(' ');
    return blank == std::string_view::npos ? std::string() : std::string(s.substr(0, blank));
}

// A waypoint identifier for the output sentences: six characters of the name, with the
// characters a receiver would refuse made "_".
std::string SentenceIdentifier(std::string_view name) {
    std::string id = ShortField(name, 1, 6);
    for (char& c : id) {
        if (c == ' ' || c == '.' || c == '\'') c = '_';
        c = Upper(c);
    }
    return id;
}

// ddmm.mm,N,dddmm.mm,W with `decimals` decimals of minutes, zero-filled. The letters are
// the caller's: each position code takes them from a different position.
std::string PositionText(double lat, double lon, int decimals, bool north, bool west) {
    const int width = decimals + 3;
    // Whole degrees of the magnitude: the magnitude of the whole degrees would overflow
    // for a value that truncates to the smallest integer.
    const double latAbs = std::fabs(lat), lonAbs = std::fabs(lon);
    const std::int64_t latDeg = Trunc(latAbs), lonDeg = Trunc(lonAbs);
    std::string s = FormatInt(latDeg, 2) + FormatReal((latAbs - static_cast<double>(latDeg)) * 60.0, width, decimals);
    s += north ? ",N," : ",S,";
    s += FormatInt(lonDeg, 3) + FormatReal((lonAbs - static_cast<double>(lonDeg)) * 60.0, width, decimals);
    s += west ? ",W" : ",E";
    return Limit(ZeroFill(std::move(s)));
}

struct TTemplateReader {
    std::string_view Text;
    std::size_t Pos = 0;  // the next character to read

    bool AtEnd() const { return Pos >= Text.size(); }
    char Next() { return Text[Pos++]; }
    // Takes the option character when it follows, else leaves it to be read as text.
    bool TakeOption(char option) {
        if (Pos < Text.size() && Text[Pos] == option) {
            ++Pos;
            return true;
        }
        return false;
    }
    // The ":n" option of the position codes: n decimals of minutes (a non-digit counts as 0).
    int TakeDecimals() {
        if (!TakeOption(':')) return 2;
        if (AtEnd()) return 0;
        char c = Next();
        return (c >= '0' && c <= '9') ? c - '0' : 0;
    }
};

// Where an "@E" asked for a checksum: its place in the expanded text and the start of the
// text it covers (just after the template's last "$" before it).
struct TChecksumMark {
    std::size_t At = 0;
    std::size_t From = 0;
};

bool LastFix(double& lat, double& lon) {
    if (Store.FixCount < 1 || Store.FixCount > kMaxFixes) return false;
    const TFix& f = Store.FixLog.Fix[Store.FixCount];
    lat = Real48ToDouble(f.Lat);
    lon = Real48ToDouble(f.Long);
    return true;
}

// The codes both expanders know alike. False when the code is not one of them.
bool CommonCode(char code, TTemplateReader& in, bool nmea, std::string& out) {
    switch (code) {
    case '#': out += FormatInt(Store.ActiveWP, 1); return true;
    case '$': out += Store.FixSource.view(); return true;
    case '+': out += "T:" + Store.TowText[1].LatText + ":" + Store.TowText[1].LongText; return true;
    case '[': out += "L:" + Store.TowText[2].LatText + ":" + Store.TowText[2].LongText; return true;
    case ']': out += "R:" + Store.TowText[3].LatText + ":" + Store.TowText[3].LongText; return true;
    case 'B': out += Store.BearingText.view(); return true;
    case 'C': out += in.TakeOption('^') ? Store.CogMagText.view() : Store.CogText.view(); return true;
    case 'F': out += ZeroFill(FormatInt(static_cast<std::uint16_t>(Store.FixNumber), 5)); return true;
    case 'G': out += Store.TtgText.view(); return true;
    case 'H': out += Store.HtsText.view(); return true;
    case 'M': out += MarkText(); return true;
    case 'O':
    case 'U': out += Store.PosnText; return true;
    case 'Q': out += Store.GpsQuality + "-" + Store.GpsSatellites; return true;
    case 'S': out += Store.SogText.view(); return true;
    case 'P': {
        // Always the last fix; the hemisphere letters come from the present position
        // measured against the offsets.
        const int decimals = in.TakeDecimals();
        double lat = 0, lon = 0;
        if (!LastFix(lat, lon)) return true;
        if (nmea) {
            lat += Store.LatOffset;
            lon -= Store.LongOffset;
        }
        out += PositionText(lat, lon, decimals, Store.PresentLat >= Store.LatOffset,
                            Store.PresentLong >= -Store.LongOffset);
        return true;
    }
    case '~': {
        const int decimals = in.TakeDecimals();
        if (Store.ActiveWP < 1 || Store.ActiveWP > kMaxRouteWP) return true;
        const TLatLong& wp = Store.RouteWP[Store.ActiveWP];
        out += PositionText(wp.Lat, wp.Long, decimals, wp.Lat >= 0, wp.Long >= 0);
        return true;
    }
    case '>': {
        const int decimals = in.TakeDecimals();
        const TTowPoint& tow = Store.TowPoints[5];
        out += PositionText(tow.Lat - Store.LatOffset, tow.Long + Store.LongOffset, decimals, tow.Lat >= 0,
                            tow.Long >= 0);
        return true;
    }
    case 'Y': {
        double lat = 0, lon = 0;
        if (!LastFix(lat, lon)) return true;
        const double eastLong = -(lon - Store.LongOffset);
        out += FormatReal(lat + Store.LatOffset, 1, 8) + (nmea ? "," : ":") + FormatReal(eastLong, 1, 8);
        return true;
    }
    default:
        if (code >= '0' && code <= '9') {
            out += Store.ComField[code - '0'].view();
            return true;
        }
        return false;
    }
}

void LogCode(char code, TTemplateReader& in, std::string& out) {
    if (CommonCode(code, in, false, out)) return;
    switch (code) {
    case '&': out += FormatReal(Store.TripDistance, 1, 2); break;
    case 'D': out += Store.LogDate; break;
    case 'L': out += FormatReal(Store.TripLastLeg, 1, 4); break;
    case 'R': out += Store.RangeText.view(); break;
    case 'T': out += Store.FixTimeText; break;
    case 'V': out += Store.VmgText.view(); break;
    case 'W': out += ShortField(Settings.WPName, 1, 255); break;
    case 'X': out += FormatReal(Store.XTE, 1, 2); break;
    default: break;  // unknown codes vanish
    }
}

void NmeaCode(char code, TTemplateReader& in, std::string& out, std::size_t checksumFrom,
              std::vector<TChecksumMark>& marks) {
    if (CommonCode(code, in, true, out)) return;
    switch (code) {
    case '<': out += SentenceIdentifier(Store.FromWPName.view()); break;
    case 'A':
        out += FormatInt(Round(std::fabs(Store.MagVariation)), 3) + (Store.MagVariation >= 0 ? ",E" : ",W");
        break;
    case 'D': {
        const TDateTime now = Clock().Now();
        if (in.TakeOption(':'))
            out += Two(now.Day) + "," + Two(now.Month) + "," + ZeroFill(FormatInt(now.Year, 4));
        else if (in.TakeOption('/'))
            out += Two(now.Day) + "/" + Two(now.Month) + "/" + Two(now.Year % 100);
        else
            out += Two(now.Day) + Two(now.Month) + Two(now.Year % 100);
        break;
    }
    case 'E': marks.push_back({out.size(), checksumFrom}); break;
    case 'L': out += "\r\n"; break;
    case 'R': out += UpToFirstBlank(Store.RangeText.view()); break;
    case 'T':
        if (in.TakeOption(':')) {
            const TDateTime now = Clock().Now();
            out += Two(now.Hour) + ":" + Two(now.Minute) + ":" + Two(now.Second);
        } else {
            out += Store.FixTimeText;
        }
        break;
    case 'V': out += UpToFirstBlank(Store.VmgText.view()); break;
    case 'W': out += SentenceIdentifier(Store.ToWPName.view()); break;
    case 'X': out += Store.XteText + "N"; break;
    case '^': {
        double b = Store.BearingToWPTrue + Store.MagVariation;
        if (b < 0) b += 360;
        else if (b > 360) b -= 360;
        out += FormatInt(Round(b), 3);
        break;
    }
    default: break;  // unknown codes vanish
    }
}

// "*" and the sum's two hex digits, high nibble first.
std::string ChecksumText(unsigned char sum) {
    static const char kHex[] = "0123456789ABCDEF";
    return std::string{'*', kHex[sum >> 4], kHex[sum & 15]};
}

}  // namespace

unsigned char NmeaChecksumValue(std::string_view text, int start) {
    unsigned char sum = 0;
    for (std::size_t i = start < 1 ? 0 : static_cast<std::size_t>(start - 1); i < text.size(); ++i)
        sum ^= static_cast<unsigned char>(text[i]);
    return sum;
}

std::string NmeaChecksum(std::string_view text, int start) { return ChecksumText(NmeaChecksumValue(text, start)); }

std::string ExpandLogTemplate(std::string_view templ) {
    std::string out;
    out.reserve(templ.size() + 64);
    TTemplateReader in{templ};
    while (!in.AtEnd()) {
        char c = in.Next();
        if (c != '@') {
            out += c;
            continue;
        }
        if (in.AtEnd()) break;  // a trailing "@" vanishes
        LogCode(Upper(in.Next()), in, out);
    }
    return out;
}

std::string ExpandNmeaTemplate(std::string_view templ) {
    std::string text;
    text.reserve(templ.size() + 64);
    std::vector<TChecksumMark> marks;
    std::size_t checksumFrom = 0;
    TTemplateReader in{templ};
    while (!in.AtEnd()) {
        char c = in.Next();
        if (c != '@') {
            text += c;
            if (c == '$') checksumFrom = text.size();
            continue;
        }
        if (in.AtEnd()) break;
        NmeaCode(Upper(in.Next()), in, text, checksumFrom, marks);
    }
    // A template asks for a real blank with "|"; every other blank is a zero.
    for (char& c : text) {
        if (c == ' ') c = '0';
        else if (c == '|') c = ' ';
    }
    if (marks.empty()) return text;
    // The checksums cover the characters as they are sent, earlier checksums included. The
    // running exclusive-or of everything sent so far, kept at each character, gives the sum
    // from any start in one step, so that no checksum reads its sentence again.
    std::string out;
    out.reserve(text.size() + 3 * marks.size());
    std::vector<unsigned char> sumBefore;  // sumBefore[i]: of the first i characters sent
    sumBefore.reserve(out.capacity() + 1);
    sumBefore.push_back(0);
    auto send = [&](std::string_view part) {
        for (char c : part) sumBefore.push_back(sumBefore.back() ^ static_cast<unsigned char>(c));
        out += part;
    };
    const std::string_view expanded(text);
    std::size_t copied = 0;
    std::size_t before = 0;  // the checksums sent ahead of the present one's start
    for (std::size_t k = 0; k < marks.size(); ++k) {
        send(expanded.substr(copied, marks[k].At - copied));
        copied = marks[k].At;
        // The starts only move on, as the template's "$" do.
        while (before < k && marks[before].At < marks[k].From) ++before;
        const std::size_t from = marks[k].From + 3 * before;
        send(ChecksumText(sumBefore.back() ^ sumBefore[from]));
    }
    send(expanded.substr(copied));
    return out;
}
