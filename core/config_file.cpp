#include "config_file.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "chart_config.h"
#include "files.h"
#include "fixed_types.h"
#include "numbers.h"
#include "services.h"
#include "store.h"

namespace {

// Reads the file as the program always has: a number skips blanks, tabs and line ends before
// it (so a numeric line left empty takes its number from the next line, and every later line
// is read one line late), takes the text up to the next blank and drops the rest of its line;
// a text takes its line (or its first N characters) and drops the rest. Past the end of the
// file numbers read as 0 and texts as empty. A malformed number reads as 0.
class TConfigReader {
public:
    explicit TConfigReader(std::string_view bytes) : lines_(SplitLines(bytes)) {}

    std::string Text() { return next_ < lines_.size() ? lines_[next_++] : std::string(); }
    template <std::size_t N>
    std::string Text() { return ShortString<N>(Text()).str(); }
    void Skip() {
        if (next_ < lines_.size()) ++next_;
    }

    double Real() {
        double x = 0;
        ParseReal(Token(), x);
        return x;
    }
    std::int64_t Integer() {
        std::int64_t n = 0;
        ParseInteger(Token(), n);
        return n;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    std::string Token() {
        while (next_ < lines_.size()) {
            const std::string& line = lines_[next_++];
            std::size_t start = 0;
            while (start < line.size() && IsBlank(line[start])) ++start;
            if (start == line.size()) continue;  // an empty line: the number is on a later one
            std::size_t end = start;
            while (end < line.size() && !IsBlank(line[end])) ++end;
            return line.substr(start, end - start);
        }
        return std::string();
    }

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// The keyword lines, decided in one place whether they came from the file or the defaults.
struct TConfigKeywords {
    std::string TextLog = "Keep";
    std::string DR;
    std::string NmeaOutput = "AutoON";
    std::string AutoChart = "AutoCHT";
    std::string Colours = "000";
};

void DecideKeywords(const TConfigKeywords& k) {
    auto flag = [&](std::size_t i) { return i < k.Colours.size() && k.Colours[i] == '1'; };
    Store.CfgTextColourFG = flag(0);
    Store.CfgTrackColourFG = flag(1);
    Store.CfgTideColourFG = flag(2);
    Store.TextLogOn = k.TextLog == "Keep";
    Store.DRMode = k.DR == "DR" && Store.NmeaAutoStart != "Auto";
    Store.NmeaOutputEnabled = k.NmeaOutput == "AutoON";
    Store.AutoLoadChart = k.AutoChart == "AutoCHT";
}

std::string LogFolderDefault() { return Store.HomeDir + "/logs/"; }
std::string ChartFolderDefault() { return Store.HomeDir + "/charts/"; }

void SetDefaults() {
    Store.ChartName = "world";
    Store.PresentLat = -16.780192674;
    Store.PresentLong = -41.779279083;
    Store.ChartScale = 0.03125;
    Store.LatOffset = 0;
    Store.LongOffset = 0;
    Store.TimeZoneHours = 0;
    Store.DistUnitFactor = 1.0;
    Store.PosnDisplayMode = -1;
    Store.LogFormat = "@d,@f,@t,@p:3,@q,@c,@s,@v,@x,@y";
    Store.HullSpeedKn = 10.0;
    Store.RouteName.clear();
    // The chart colours keep what the main window's creation gave them.
    Store.GlobalColorFG = 15;
    Store.GlobalColorBG = 4;
    Store.ColourScheme = 0;
    Store.CfgDdeService = "Feedhub3";
    Store.CfgDdeTopic = "NMEA";
    Store.CfgDdeItem = "COMBINED";
    Store.NmeaServerExe = ".\\Feedhub3.exe";
    Store.NmeaAutoStart = "Manual";
    Store.FixIntervalMs = 10000;
    Store.DRSpeedSource = 0;
    Store.DRCourseSource = 0;
    Store.AntennaAlongDeg = 0.0;
    Store.AntennaAcrossDeg = 0.0;
    Store.VesselLength = 0;
    Store.VesselBeam = 0.0;
    Store.WPChangeRange = 0.2;
    Store.XTEDeadband = 0.05;
    Store.CustomSentence.clear();  // SendCustomOn keeps its value
    Store.FixAverageN = 1;
    Store.LogDir = LogFolderDefault();
    Store.TowDistA = 1.0;
    Store.TowDistB = 1.0;
    Store.CfgValue40 = 0.0;
    Store.TowDistC = 10.0;
    Store.CfgValue42 = 0.0;
    Store.BrowserProgram.clear();
    Store.ChartDir = ChartFolderDefault();
    Store.ComPortNumber = 1;
    Store.ComBaudRate = 38400;
    Store.GridReadout = false;
    Store.LogFileFormat = Store.LogFormat;
}

// The 47 lines in their order. The 16-bit members keep the low 16 bits of what is read.
void ReadLines(TConfigReader& in, TConfigKeywords& k) {
    Store.ChartName = in.Text();
    if (Store.ChartName.empty()) Store.ChartName = "missing or";
    Store.PresentLat = in.Real();
    Store.PresentLong = in.Real();
    Store.ChartScale = in.Real();
    in.Skip();  // the offsets are the chart's: its own configuration file sets them
    Store.TimeZoneHours = static_cast<std::int16_t>(in.Integer());
    Store.DistUnitFactor = in.Real();
    Store.PosnDisplayMode = static_cast<std::int32_t>(in.Integer());
    k.TextLog = in.Text<8>();
    Store.LogFormat = in.Text();
    Store.HullSpeedKn = in.Real();
    Store.RouteName = in.Text();
    Store.ChartBackColor = static_cast<std::uint32_t>(in.Integer());
    Store.ChartForeColor = static_cast<std::uint32_t>(in.Integer());
    Store.GlobalColorFG = static_cast<std::uint32_t>(in.Integer());
    Store.GlobalColorBG = static_cast<std::uint32_t>(in.Integer());
    Store.ColourScheme = static_cast<std::int32_t>(in.Integer());
    k.Colours = in.Text<3>();
    Store.CfgDdeService = in.Text<33>();
    Store.CfgDdeTopic = in.Text<33>();
    Store.CfgDdeItem = in.Text<33>();
    Store.NmeaServerExe = in.Text();
    Store.NmeaAutoStart = in.Text<33>();
    k.DR = in.Text<8>();
    Store.FixIntervalMs = static_cast<std::int32_t>(in.Integer());
    Store.DRSpeedSource = static_cast<std::int32_t>(in.Integer());
    Store.DRCourseSource = static_cast<std::int32_t>(in.Integer());
    Store.AntennaAlongDeg = in.Real();
    Store.AntennaAcrossDeg = in.Real();
    Store.VesselLength = static_cast<double>(static_cast<std::int32_t>(in.Integer()));
    Store.VesselBeam = in.Real();
    Store.WPChangeRange = in.Real();
    Store.XTEDeadband = in.Real();
    Store.CustomSentence = in.Text();
    Store.FixAverageN = static_cast<std::uint16_t>(in.Integer());
    Store.LogDir = in.Text();  // a folder of any length
    k.NmeaOutput = in.Text<8>();
    Store.TowDistA = in.Real();
    Store.TowDistB = in.Real();
    Store.CfgValue40 = in.Real();
    Store.TowDistC = in.Real();
    Store.CfgValue42 = in.Real();
    k.AutoChart = in.Text<8>();
    Store.BrowserProgram = in.Text();
    Store.ChartDir = in.Text();  // a folder of any length
    Store.ComPortNumber = static_cast<std::int32_t>(in.Integer());
    Store.ComBaudRate = static_cast<std::int32_t>(in.Integer());
}

void AfterReading() {
    if (Store.FixAverageN == 0) Store.FixAverageN = 1;
    Store.GridReadout = Store.PosnDisplayMode > -1;
    Store.LogFileFormat = Store.LogFormat;
    Store.SendCustomOn = !Store.CustomSentence.empty();
    if (Store.LogDir.empty()) Store.LogDir = LogFolderDefault();
    if (Store.ChartDir.empty()) Store.ChartDir = ChartFolderDefault();
    if (Store.ComPortNumber == 0 || Store.ComBaudRate == 0) {
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 4800;
    }
}

// The views' scales at zoom 1 follow the loaded chart's reference latitude, not this file.
void DeriveViewBase() { SetViewBases(Store.ChartRefLat); }

std::string Line(std::string_view text) { return std::string(text) + "\r\n"; }
std::string Line(double x) { return Line(FormatReal23(x)); }
std::string Line(std::int64_t n) { return Line(std::to_string(n)); }
std::string Keyword(bool on, std::string_view word) { return Line(on ? word : std::string_view()); }

}  // namespace

std::string DefaultConfigName() { return Store.HomeDir + "/redur.cfg"; }

void ReadConfig(const std::string& fileName) {
    TConfigKeywords keywords;
    std::string bytes;
    if (ReadFileBytes(FindFile(fileName), bytes)) {
        TConfigReader in(bytes);
        ReadLines(in, keywords);
        AfterReading();
    } else {
        SetDefaults();
    }
    DeriveViewBase();
    DecideKeywords(keywords);
}

bool WriteConfig(const std::string& fileName) {
    std::string out;
    out += Line(Store.ChartName);
    out += Line(Store.ViewLat);
    out += Line(Store.ViewLong);
    out += Line(Store.ViewScale);
    out += Line(FormatReal23(Store.LatOffset) + FormatReal23(Store.LongOffset));
    out += Line(static_cast<std::int64_t>(static_cast<std::int16_t>(Trunc(Store.TimeZoneHours))));
    out += Line(Store.DistUnitFactor);
    out += Line(std::int64_t{Store.PosnDisplayMode});
    out += Keyword(Store.TextLogOn, "Keep");
    out += Line(Store.LogFormat);
    out += Line(Store.HullSpeedKn);
    out += Line(Store.RouteName);
    // Colours are written as the signed 32-bit numbers the file has always held.
    out += Line(std::int64_t{static_cast<std::int32_t>(Store.ChartBackColor)});
    out += Line(std::int64_t{static_cast<std::int32_t>(Store.ChartForeColor)});
    out += Line(std::int64_t{static_cast<std::int32_t>(Store.GlobalColorFG)});
    out += Line(std::int64_t{static_cast<std::int32_t>(Store.GlobalColorBG)});
    out += Line(std::int64_t{Store.ColourScheme});
    std::string colours;
    for (bool fg : {Store.CfgTextColourFG, Store.CfgTrackColourFG, Store.CfgTideColourFG}) colours += fg ? '1' : '0';
    out += Line(colours);
    out += Line(Store.CfgDdeService);
    out += Line(Store.CfgDdeTopic);
    out += Line(Store.CfgDdeItem);
    out += Line(Store.NmeaServerExe);
    out += Line(Store.NmeaAutoStart);
    out += Keyword(Store.DRMode, "DR");
    out += Line(std::int64_t{Store.FixIntervalMs});
    out += Line(std::int64_t{Store.DRSpeedSource});
    out += Line(std::int64_t{Store.DRCourseSource});
    out += Line(Store.AntennaAlongDeg);
    out += Line(Store.AntennaAcrossDeg);
    out += Line(Trunc(Store.VesselLength));
    out += Line(Store.VesselBeam);
    out += Line(Store.WPChangeRange);
    out += Line(Store.XTEDeadband);
    out += Line(Store.CustomSentence);
    out += Line(std::int64_t{Store.FixAverageN});
    out += Line(Store.LogDir);
    out += Keyword(Store.NmeaOutputEnabled, "AutoON");
    out += Line(Store.TowDistA);
    out += Line(Store.TowDistB);
    out += Line(Store.CfgValue40);
    out += Line(Store.TowDistC);
    out += Line(Store.CfgValue42);
    out += Keyword(Store.AutoLoadChart, "AutoCHT");
    out += Line(Store.BrowserProgram);
    out += Line(Store.ChartDir);
    out += Line(std::int64_t{Store.ComPortNumber});
    out += Line(std::int64_t{Store.ComBaudRate});
    // Written whole or not at all: a half-written file would restart the program on the
    // wrong port with a fix interval of 0.
    if (!SafeReplaceFile(fileName, out)) {
        ShowMessage(TMsgKind::Error, "Error creating config file !");
        return false;
    }
    return true;
}

void SetTowFromAntenna() {
    Store.TowAcrossDeg = Store.AntennaAcrossDeg;
    Store.TowAlongDeg = Store.AntennaAlongDeg - Store.TowDistC * 8.999e-06;
}
