#include "state/config_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "charts/chart_config.h"
#include "base/files.h"
#include "base/line_reader.h"
#include "base/fixed_types.h"
#include "base/numbers.h"
#include "base/services.h"
#include "state/store.h"
#include "dialogs/preferences.h"
#include "dialogs/timing.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the file as the program always has: a number skips blanks, tabs and line ends before
// it (so a numeric line left empty takes its number from the next line, and every later line
// is read one line late), takes the text up to the next blank and drops the rest of its line;
// a text takes its line, as much of it as its member holds, and passes over the rest. Nothing
// at all once the file has run out. Reading ends with the last line the configuration has,
// whatever follows it, and a line or a run of empty lines that goes on past any configuration's
// is not read to its end: the file is not a configuration.
class TConfigReader {
public:
    // False when the file cannot be opened or read.
    bool Open(const std::string& path) { return in_.Open(path); }

    std::optional<std::string> Text(std::size_t keep) {
        std::string line;
        if (ended_ || !in_.Next(line, keep, kLongestConfigLine)) {
            ended_ = true;
            return std::nullopt;
        }
        return line;
    }
    std::optional<std::string> Token() {
        std::string line;
        while (!ended_ && in_.Next(line, kLongestConfigLine, kLongestConfigLine)) {
            std::size_t start = 0;
            while (start < line.size() && IsBlank(line[start])) ++start;
            if (start < line.size()) {
                std::size_t end = start;
                while (end < line.size() && !IsBlank(line[end])) ++end;
                return line.substr(start, end - start);
            }
            // An empty line: the number is on a later one.
            skipped_ += line.size() + 1;
            overlong_ = skipped_ > kLongestConfigLine;
            if (overlong_) break;
        }
        ended_ = true;
        return std::nullopt;
    }
    // Reading failed, or the file holds what no configuration does.
    bool NotAConfiguration() const { return in_.Failed() || in_.TooLong() || overlong_; }

private:
    TLineReader in_;
    bool ended_ = false;
    std::size_t skipped_ = 0;  // characters of the empty lines numbers passed over
    bool overlong_ = false;
};

enum class TKind {
    Text,         // the member's text
    Real,         // the 23-character real, read in any decimal form
    Integer,      // plain decimal, kept in the line's width
    Keyword,      // a word for true, an empty line for false
    ColourFlags,  // "1" or "0" for each of the three foreground-colour flags
    Offsets,      // the chart datum offsets: written, never read (the chart's own file sets them)
};

// Integers are written and read in the width their member had in the file's first program.
enum class TWidth { Signed16, Unsigned16, Signed32 };

using TMember = std::variant<std::monostate, std::string TStore::*, double TStore::*, std::int32_t TStore::*,
                             std::uint32_t TStore::*, bool TStore::*>;

struct TLimits {
    double Min, Max;
};
constexpr TLimits kAnyValue{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

// One line of the file. Default is the line that a missing file, or a file that ends before
// this line, stands for; it is also what a number gives that cannot be read or lies outside
// its limits. No default: the member keeps the value it has.
struct TConfigLine {
    TKind Kind;
    TMember Written{};
    TMember ReadInto{};
    const char* Default = nullptr;
    std::size_t Capacity = 0;   // texts: the characters kept
    const char* Word = nullptr;  // keywords
    TWidth Width = TWidth::Signed32;
    TLimits Limits = kAnyValue;
};

// What the file may set: what the program itself could have written, and for the vessel and
// its tow what no real one exceeds. A value outside is taken as a number that cannot be read.
constexpr TLimits kLatitude{-90, 90};
constexpr TLimits kLongitude{-180, 180};
// The zoom commands keep a view between these.
constexpr TLimits kZoom{kSmallestZoom, 12000};
// Nautical miles, statute miles and kilometres are the units the labels can name.
constexpr TLimits kUnitFactor{1.0, 1.852};
// The position read-outs: latitude/longitude, the National Grid and UTM on eight ellipsoids.
constexpr TLimits kReadoutMode{-1, 8};
// Indexes into the preferences' 16-colour grid and its five colour schemes.
constexpr TLimits kColourIndex{0, 15};
constexpr TLimits kColourScheme{0, 4};
// Degrees of latitude, about 1.1 km: an antenna lies on its hull, and the longest ship ever
// built was 458 m long.
constexpr TLimits kAntennaOffset{-0.01, 0.01};
// Metres.
constexpr TLimits kVesselSize{0, 1000};
// Metres either way: the longest seismic streamers reach about 12 km astern.
constexpr TLimits kTowDistance{-20000, 20000};

// What a text line keeps: a name of a file the longest a name can be, a folder or a program
// the longest a path can be, a template what its edit holds.
constexpr std::size_t kNameLength = NAME_MAX;
constexpr std::size_t kPathLength = PATH_MAX;

TConfigLine Text(std::string TStore::*m, const char* def, std::size_t capacity) {
    return {.Kind = TKind::Text, .Written = m, .ReadInto = m, .Default = def, .Capacity = capacity};
}
TConfigLine Real(double TStore::*written, double TStore::*read, const char* def, TLimits limits = kAnyValue) {
    return {.Kind = TKind::Real, .Written = written, .ReadInto = read, .Default = def, .Limits = limits};
}
TConfigLine Real(double TStore::*m, const char* def, TLimits limits = kAnyValue) { return Real(m, m, def, limits); }
TConfigLine Integer(TMember m, const char* def, TWidth width = TWidth::Signed32, TLimits limits = kAnyValue) {
    return {.Kind = TKind::Integer, .Written = m, .ReadInto = m, .Default = def, .Width = width, .Limits = limits};
}
TConfigLine Keyword(bool TStore::*m, const char* word, bool def) {
    return {.Kind = TKind::Keyword, .Written = m, .ReadInto = m, .Default = def ? word : "", .Word = word};
}

// The 47 lines in their order. Lines 2 to 4 are written from the view and read back as the
// present position and zoom, so that the program restarts where the view was.
const std::vector<TConfigLine>& ConfigLines() {
    static const std::vector<TConfigLine> lines = {
        Text(&TStore::ChartName, "world", kNameLength),                          // 1
        Real(&TStore::ViewLat, &TStore::PresentLat, "-16.780192674", kLatitude),  // 2
        Real(&TStore::ViewLong, &TStore::PresentLong, "-41.779279083", kLongitude),
        Real(&TStore::ViewScale, &TStore::ChartScale, "0.03125", kZoom),
        {.Kind = TKind::Offsets},                                                // 5
        Integer(&TStore::TimeZoneHours, "0", TWidth::Signed16),
        Real(&TStore::DistUnitFactor, "1.0", kUnitFactor),
        Integer(&TStore::PosnDisplayMode, "-1", TWidth::Signed32, kReadoutMode),
        Keyword(&TStore::TextLogOn, "Keep", true),
        Text(&TStore::LogFormat, "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y", kTextEditLength),  // 10
        Real(&TStore::HullSpeedKn, "10.0"),
        Text(&TStore::RouteName, "", kNameLength),
        Integer(&TStore::ChartBackColor, nullptr),
        Integer(&TStore::ChartForeColor, nullptr),
        Integer(&TStore::GlobalColorFG, "15", TWidth::Signed32, kColourIndex),  // 15
        Integer(&TStore::GlobalColorBG, "4", TWidth::Signed32, kColourIndex),
        Integer(&TStore::ColourScheme, "0", TWidth::Signed32, kColourScheme),
        {.Kind = TKind::ColourFlags, .Default = "000", .Capacity = 3},
        Text(&TStore::CfgDdeService, "Feedhub3", 33),
        Text(&TStore::CfgDdeTopic, "NMEA", 33),                                  // 20
        Text(&TStore::CfgDdeItem, "COMBINED", 33),
        Text(&TStore::NmeaServerExe, ".\\Feedhub3.exe", kPathLength),
        Text(&TStore::NmeaAutoStart, "Manual", 33),
        Keyword(&TStore::DRMode, "DR", false),
        Integer(&TStore::FixIntervalMs, "10000"),                                // 25
        Integer(&TStore::DRSpeedSource, "0"),
        Integer(&TStore::DRCourseSource, "0"),
        Real(&TStore::AntennaAlongDeg, "0.0", kAntennaOffset),
        Real(&TStore::AntennaAcrossDeg, "0.0", kAntennaOffset),
        Integer(&TStore::VesselLength, "0", TWidth::Signed32, kVesselSize),      // 30
        Real(&TStore::VesselBeam, "0.0", kVesselSize),
        Real(&TStore::WPChangeRange, "0.2"),
        Real(&TStore::XTEDeadband, "0.05"),
        Text(&TStore::CustomSentence, "", kCustomSentenceLength),
        Integer(&TStore::FixAverageN, "1", TWidth::Unsigned16),                  // 35
        Text(&TStore::LogDir, "", kPathLength),  // empty becomes the default
        Keyword(&TStore::NmeaOutputEnabled, "AutoON", true),
        Real(&TStore::TowDistA, "1.0", kTowDistance),
        Real(&TStore::TowDistB, "1.0", kTowDistance),
        Real(&TStore::CfgValue40, "0.0"),                                        // 40
        Real(&TStore::TowDistC, "10.0", kTowDistance),
        Real(&TStore::CfgValue42, "0.0"),
        Keyword(&TStore::AutoLoadChart, "AutoCHT", true),
        Text(&TStore::BrowserProgram, "", kTextEditLength),
        Text(&TStore::ChartDir, "", kPathLength),  // as LogDir                     45
        Integer(&TStore::ComPortNumber, "1"),
        Integer(&TStore::ComBaudRate, "38400"),
    };
    return lines;
}

template <typename T>
T& Member(const TMember& m) {
    return Store.*std::get<T TStore::*>(m);
}

std::int64_t InWidth(TWidth width, std::int64_t n) {
    switch (width) {
        case TWidth::Signed16: return static_cast<std::int16_t>(n);
        case TWidth::Unsigned16: return static_cast<std::uint16_t>(n);
        case TWidth::Signed32: break;
    }
    return static_cast<std::int32_t>(n);
}

// Colours are the signed 32-bit numbers the file has always held.
std::int64_t IntegerOf(const TMember& m) {
    if (std::holds_alternative<double TStore::*>(m)) return Trunc(Member<double>(m));
    if (std::holds_alternative<std::uint32_t TStore::*>(m)) return static_cast<std::int32_t>(Member<std::uint32_t>(m));
    return Member<std::int32_t>(m);
}

void SetInteger(const TMember& m, std::int64_t n) {
    if (std::holds_alternative<double TStore::*>(m))
        Member<double>(m) = static_cast<double>(n);
    else if (std::holds_alternative<std::uint32_t TStore::*>(m))
        Member<std::uint32_t>(m) = static_cast<std::uint32_t>(n);
    else
        Member<std::int32_t>(m) = static_cast<std::int32_t>(n);
}

bool InLimits(const TConfigLine& l, double x) { return x >= l.Limits.Min && x <= l.Limits.Max; }

std::string WrittenText(const TConfigLine& l) {
    switch (l.Kind) {
        case TKind::Text: return Member<std::string>(l.Written);
        case TKind::Real: return FormatReal23(Member<double>(l.Written));
        case TKind::Integer: return std::to_string(InWidth(l.Width, IntegerOf(l.Written)));
        case TKind::Keyword: return Member<bool>(l.Written) ? l.Word : "";
        case TKind::ColourFlags: {
            std::string flags;
            for (bool fg : {Store.CfgTextColourFG, Store.CfgTrackColourFG, Store.CfgTideColourFG}) flags += fg ? '1' : '0';
            return flags;
        }
        case TKind::Offsets: return FormatReal23(Store.LatOffset) + FormatReal23(Store.LongOffset);
    }
    return std::string();
}

// A number of the line, or its default when it cannot be read or lies outside the limits.
template <typename T, typename Parse>
std::optional<T> NumberOf(const TConfigLine& l, const std::optional<std::string>& token, Parse parse) {
    T x{};
    if (token && parse(*token, x) && InLimits(l, static_cast<double>(x))) return x;
    if (l.Default && parse(l.Default, x)) return x;
    return std::nullopt;
}

// A keyword is told by its line's first characters.
constexpr std::size_t kKeywordLength = 8;

// What is taken of the line: as much of its text as the member holds, or a number's
// characters; nothing past the end of the file.
using TTaken = std::optional<std::string>;

TTaken TakeLine(const TConfigLine& l, TConfigReader& in) {
    switch (l.Kind) {
        case TKind::Real:
        case TKind::Integer: return in.Token();
        case TKind::Keyword: return in.Text(kKeywordLength);
        case TKind::Offsets: return in.Text(0);  // passed over: the chart's own configuration file sets them
        case TKind::Text:
        case TKind::ColourFlags: break;
    }
    return in.Text(l.Capacity);
}

// The 47 lines as taken from the file; false when it cannot be read or is not a configuration.
bool TakeLines(const std::string& path, std::vector<TTaken>& taken) {
    TConfigReader in;
    if (!in.Open(path)) return false;
    for (const TConfigLine& l : ConfigLines()) taken.push_back(TakeLine(l, in));
    return !in.NotAConfiguration();
}

void ReadLine(const TConfigLine& l, const TTaken& taken) {
    auto text = [&] { return taken.value_or(l.Default); };
    switch (l.Kind) {
        case TKind::Text: Member<std::string>(l.ReadInto) = text(); return;
        case TKind::Real:
            if (auto x = NumberOf<double>(l, taken, ParseReal)) Member<double>(l.ReadInto) = *x;
            return;
        case TKind::Integer: {
            auto parse = [&](std::string_view t, std::int64_t& n) {
                if (!ParseInteger(t, n)) return false;
                n = InWidth(l.Width, n);
                return true;
            };
            if (auto n = NumberOf<std::int64_t>(l, taken, parse)) SetInteger(l.ReadInto, *n);
            return;
        }
        case TKind::Keyword: Member<bool>(l.ReadInto) = text() == l.Word; return;
        case TKind::ColourFlags: {
            const std::string t = text();
            auto flag = [&](std::size_t i) { return i < t.size() && t[i] == '1'; };
            Store.CfgTextColourFG = flag(0);
            Store.CfgTrackColourFG = flag(1);
            Store.CfgTideColourFG = flag(2);
            return;
        }
        case TKind::Offsets: return;
    }
}

// The fix interval as the timing dialog could have set it: 0 stops the timed fixes, else
// from its shortest step of a tenth of a second to its longest setting. A millisecond
// would rewrite the fix log hundreds of times a second.
std::int32_t TimingDialogInterval(std::int32_t ms) {
    const std::int32_t shortest = JoinFixInterval({0, 0, 1});
    const std::int32_t longest = JoinFixInterval(
        {TimingRange::FixMins.Max, TimingRange::FixSecs.Max, TimingRange::FixDeciSecs.Max});
    if (ms <= 0) return 0;
    return std::clamp(ms, shortest, longest);
}

void AfterReading(bool fromFile) {
    if (Store.ChartName.empty()) Store.ChartName = "missing or";
    if (Store.FixAverageN == 0) Store.FixAverageN = 1;  // speed and course span one fix at least
    Store.FixIntervalMs = TimingDialogInterval(Store.FixIntervalMs);
    Store.GridReadout = Store.PosnDisplayMode > -1;
    Store.LogFileFormat = Store.LogFormat;
    if (Store.LogDir.empty()) Store.LogDir = Store.HomeDir + "/logs/";
    if (Store.ChartDir.empty()) Store.ChartDir = Store.HomeDir + "/charts/";
    if (Store.ComPortNumber == 0 || Store.ComBaudRate == 0) {
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 4800;
    }
    // A program that opens its NMEA interface at start-up takes its fixes from the GPS.
    if (Store.NmeaAutoStart == "Auto") Store.DRMode = false;
    if (fromFile) {
        Store.SendCustomOn = !Store.CustomSentence.empty();
    } else {
        Store.LatOffset = 0;
        Store.LongOffset = 0;
    }
}

}  // namespace

std::string DefaultConfigName() { return Store.HomeDir + "/redur.cfg"; }

void ReadConfig(const std::string& fileName) {
    std::vector<TTaken> taken;
    const bool fromFile = TakeLines(FindFile(fileName), taken);
    // A file that cannot be read, or is no configuration, reads as an empty one: every line
    // takes its default.
    if (!fromFile) taken.assign(ConfigLines().size(), std::nullopt);
    for (std::size_t i = 0; i < taken.size(); ++i) ReadLine(ConfigLines()[i], taken[i]);
    AfterReading(fromFile);
    // Lines 2-4 are written back from the last view drawn: until one is, they are what was
    // read, so a session that never shows a chart (its configuration holds no number) keeps
    // the saved view for the next start.
    if (!Store.ViewDrawn) {
        Store.ViewLat = Store.PresentLat;
        Store.ViewLong = Store.PresentLong;
        Store.ViewScale = Store.ChartScale;
    }
    // The views' scales at zoom 1 follow the loaded chart's reference latitude, not this file.
    SetViewBases(Store.ChartRefLat);
}

bool WriteConfig(const std::string& fileName) {
    std::vector<std::string> lines;
    for (const TConfigLine& l : ConfigLines()) lines.push_back(WrittenText(l));
    // Written whole or not at all: a half-written file would restart the program on the
    // wrong port with a fix interval of 0.
    if (!SafeReplaceFile(fileName, TextLines(lines))) {
        ShowMessage(TMsgKind::Error, "Error creating config file !");
        return false;
    }
    return true;
}

bool WriteConfigAtExit() {
    const std::string name = FindFile(DefaultConfigName());
    std::vector<TTaken> taken;
    if (PathExists(name) && !TakeLines(name, taken)) {
        // The settings it holds are not this session's defaults: they stay for the day it
        // can be read again. A file that is no configuration is not this program's to replace.
        ShowMessage(TMsgKind::Warning, "The configuration " + name +
                                           " cannot be read: it is left as it is and the settings are not saved.");
        return false;
    }
    return WriteConfig(DefaultConfigName());
}

std::string MoveConfigAside() {
    const std::string name = FindFile(DefaultConfigName());
    if (!PathExists(name)) return std::string();
    const std::string bak = DefaultConfigName() + ".bak";
    if (MoveFile(name, bak)) return " The configuration was moved to " + bak + ".";
    return " The configuration " + name + " could not be moved aside and is left as it is.";
}

void SetTowFromAntenna() {
    Store.TowAcrossDeg = Store.AntennaAcrossDeg;
    Store.TowAlongDeg = Store.AntennaAlongDeg - Store.TowDistC * 8.999e-06;
}
