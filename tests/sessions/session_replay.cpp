/*
 * Replays scripted sessions through the core's NMEA, AIS, fix and logging code and turns what
 * happened into text outputs, which CheckFrozen compares with frozen files. TSessionReplay works
 * in a home folder copied from fixtures and drives the shared Store and Settings. It also plays
 * the main window's part: RunFixCycle is given the replay itself, whose Show methods and PutString
 * record what the cycle reports. Each step opens a block with Begin, adds lines with Event and
 * closes with End, which lists the boxes, sounds and clips raised since Begin and appends the
 * block to the panel record. Start must come first; Outputs then renders the panel, serial output,
 * logs, AIS database, target table and changed files.
 */
#include "session_replay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "ais/ais_log.h"
#include "ais/ais_target_text.h"
#include "ais/ais_targets.h"
#include "charts/chart_config.h"
#include "state/config_file.h"
#include "base/date_time.h"
#include "base/files.h"
#include "nmea/nmea_input.h"
#include "base/real48.h"
#include "base/records.h"
#include "waypoints/routes.h"
#include "state/settings.h"
#include "state/startup.h"
#include "state/store.h"
#include "logs/text_log.h"
#include "nav/tides.h"
#include "nav/track.h"

namespace fs = std::filesystem;

namespace {

// Formats into a 160-byte buffer, so snprintf cuts any longer result to 159 characters. Callers
// append quoted text outside the format rather than through %s.
std::string Format(const char* format, auto... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Printable ASCII as it stands; every other byte, and the backslash, escaped.
std::string Escaped(std::string_view text) {
    // A backslash is doubled so that it cannot be mistaken for the start of an escape. For
    // example, a tab becomes \x09.
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c >= 0x20 && c < 0x7F)
            out += static_cast<char>(c);
        else
            out += Format("\\x%02X", c);
    }
    return out;
}

std::string Quoted(std::string_view text) { return "\"" + Escaped(text) + "\""; }

std::string Hex(std::string_view bytes) {
    return HexBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

bool AllZero(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

// Bytes line by line, each line as it ends with CR LF; any other line end shows escaped.
std::string CrLfLines(std::string_view bytes, const std::string& indent = "") {
    std::string out;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            out += indent + Escaped(bytes.substr(pos)) + " [no line end]\n";
            break;
        }
        out += indent + Escaped(bytes.substr(pos, end - pos)) + "\n";
        pos = end + 2;
    }
    return out;
}

std::string TextFileForm(const std::string& path) {
    std::string bytes;
    // A missing file, an empty file and a file with content each give a different result, so the
    // frozen output tells them apart.
    if (!ReadFileBytes(path, bytes)) return "(no file)\n";
    if (bytes.empty()) return "(empty)\n";
    return CrLfLines(bytes);
}

// The fix log block: the count, every slot that holds bytes (decoded, then its bytes), runs of
// empty slots in one line, and the carried bytes at the end.
std::string FixLogForm(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return "(no file)\n";
    // A file of any other size is shown whole in hex and not decoded.
    if (bytes.size() != kFixLogBytes) return Format("(%zu bytes, not a fix log)\n", bytes.size()) + Hex(bytes) + "\n";
    const TFixLog log = ReadFixLog(reinterpret_cast<const std::uint8_t*>(bytes.data()));
    // The kMaxFixes slots take 18 bytes each from the start of the file. The 6-byte count follows
    // them, and whatever lies after the count is shown as carried bytes.
    constexpr std::size_t kFixBytes = 18;
    const std::size_t countAt = kMaxFixes * kFixBytes;
    std::string out = Format("count %.6f = ", Real48ToDouble(log.Count)) + Hex(bytes.substr(countAt, 6)) + "\n";
    int emptyFrom = 0;
    // Closes the run that began at emptyFrom and ended at before - 1. A run of 3 to 3 prints "slot
    // 3: empty" and a run of 3 to 7 prints "slots 3-7: empty". An emptyFrom of 0 means no run is
    // open, which works because slots are numbered from 1.
    auto endEmptyRun = [&](int before) {
        if (emptyFrom) out += emptyFrom == before - 1 ? Format("slot %d: empty\n", emptyFrom)
                                                      : Format("slots %d-%d: empty\n", emptyFrom, before - 1);
        emptyFrom = 0;
    };
    for (int i = 1; i <= kMaxFixes; ++i) {
        const std::string_view slot = std::string_view(bytes).substr((i - 1) * kFixBytes, kFixBytes);
        if (AllZero(slot)) {
            if (!emptyFrom) emptyFrom = i;
            continue;
        }
        endEmptyRun(i);
        // Slot i starts at byte (i - 1) * 18, and log.Fix is indexed from 1, so slot i matches
        // log.Fix[i].
        const TFix& f = log.Fix[i];
        out += Format("slot %d: %.7f %.7f %.4f = ", i, Real48ToDouble(f.Lat), Real48ToDouble(f.Long),
                      Real48ToDouble(f.Time)) +
               Hex(slot) + "\n";
    }
    // Passing kMaxFixes + 1 closes a run that reaches the last slot.
    endEmptyRun(kMaxFixes + 1);
    return out + "carried " + Hex(bytes.substr(countAt + 6)) + "\n";
}

// The AIS database record by record: the fields the program reads back, then every row of 32
// bytes that is not blank.
std::string AISDatabaseForm(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return "(no file)\n";
    if (bytes.empty()) return "(empty)\n";
    std::string out;
    // Only whole records are decoded. A trailing partial record is reported by its size after the
    // loop.
    const std::size_t records = bytes.size() / kAISTargetBytes;
    for (std::size_t r = 0; r < records; ++r) {
        const std::string_view record = std::string_view(bytes).substr(r * kAISTargetBytes, kAISTargetBytes);
        const TAISTarget t = ReadAISTarget(reinterpret_cast<const std::uint8_t*>(record.data()));
        out += Format("record %zu: MMSI %u IMO %u type %u bow %u stern %u port %u starboard %u draught %u", r + 1, t.MMSI,
                      t.IMONumber, t.ShipType, t.ToBow, t.ToStern, t.ToPort, t.ToStarboard, t.Draught) +
               " name " + Quoted(t.ShipName.str()) + " call sign " + Quoted(t.CallSign.str()) + "\n";
        // Each record is shown in 32-byte rows at +000, +032 and so on. The last row is shorter
        // when the record size is not a multiple of 32, and all-zero rows are left out.
        for (std::size_t at = 0; at < record.size(); at += 32) {
            const std::string_view row = record.substr(at, 32);
            if (!AllZero(row)) out += Format("  +%03zu: ", at) + Hex(row) + "\n";
        }
    }
    if (bytes.size() % kAISTargetBytes) out += Format("(%zu bytes after the last record)\n", bytes.size() % kAISTargetBytes);
    return out;
}

// The target table as the target data window shows each target, with its track.
std::string TargetTableForm(double now) {
    if (Store.AISTargetCount == 0) return "(no targets)\n";
    std::string out;
    for (int i = 1; i <= Store.AISTargetCount; ++i) {
        out += Format("target %d\n", i);
        for (const std::string& line : FormatAISTargetInfo(i, now)) out += "  " + Escaped(line) + "\n";
        const TAISTarget& t = Store.AISTarget[i];
        // Track points are indexed from 1 and cut off at kAISTrackPoints even when TrackCount is
        // larger.
        for (int p = 1; p <= t.TrackCount && p <= kAISTrackPoints; ++p)
            out += Format("  track %d: %.6f %.6f\n", p, t.Track[p].Lat, t.Track[p].Long);
    }
    return out;
}

// The files the session wrote or changed in its home folder, with their sizes.
std::string FileListForm(const std::string& home) {
    const std::string inputs = FixturePath("sessions/home");
    std::vector<std::string> lines;
    // A new file is listed with its size. A file copied from the fixtures is listed with "changed"
    // only when its content differs; an unchanged copy is skipped.
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), home);
        const fs::path input = fs::path(inputs) / relative;
        const bool copied = fs::exists(input);
        if (copied && ReadAll(input.string()) == ReadAll(entry.path().string())) continue;
        lines.push_back(relative.generic_string() + " " + std::to_string(entry.file_size()) + (copied ? " changed" : ""));
    }
    // Sorting makes the list independent of the order in which the directory is walked.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// A colour prints as six uppercase hex digits.
std::string ColourText(TColor colour) { return Format("%06X", colour); }

}  // namespace

// Keeps references to the dialogs, the clock and the player, so all three must outlive the replay.
TSessionReplay::TSessionReplay(ScriptedDialogs& dialogs, FixedClock& clock, RecordingPlayer& player)
    : dialogs_(dialogs), clock_(clock), player_(player) {
    // The main window's end-of-clip handler frees the sound for the next cue.
    player_.OnEnd = [] { Store.SoundFree = true; };
}

void TSessionReplay::Start(const std::string& config) {
    config_ = config;
    // The session works on a fresh copy of the fixture home, so the fixtures themselves are never
    // written. FileListForm later compares the copy against them.
    fs::copy(FixturePath("sessions/home"), home_.Path(), fs::copy_options::recursive);

    // The main window's creation, as far as the core takes part in it.
    Store.ViewRotation = 0;
    Store.ViewRotCos = 1.0;
    Store.ViewRotSin = 0.0;
    InitStoreFirstBlock();
    Store.HomeDir = home_.Path();
    Store.ChartDir = Store.HomeDir + "/charts/";
    InitStoreSecondBlock();
    Store.ConfigName = ConfigNameOfParam(config);
    ReadConfig(StartupConfigName(config));
    // An "Auto" start opens the input and leaves dead reckoning, so the ticks that follow parse
    // sentences instead of only running the cycle.
    if (Store.NmeaAutoStart == "Auto") {
        Store.NmeaOpen = true;
        Store.DRMode = false;
    }
    Store.NmeaRxBuffer.clear();
    OpenDailyLogs();
    InitStoreAfterConfig();

    // The first seconds tick: the configuration again with its route and chart (the chart's
    // own configuration sets the reference and the offsets; no chart view is drawn), then a
    // third reading puts the vessel back where the configuration has it.
    Store.FirstSecsTick = false;
    ReadConfig(StartupConfigName(config));
    // With no chart configured, neither the route nor the chart configuration is read, and
    // StartLegHere is not called.
    if (!Store.ChartName.empty()) {
        const std::string route = ConfiguredRouteFile();
        if (!route.empty()) ReadRouteFile(route);
        ReadChartConfig(Store.ChartDir + Store.ChartName + ".cht");
        ReadConfig(StartupConfigName(config));
        if (Store.RouteCount > 0) StartLegHere();
    }
    SetTowFromAntenna();
    Store.VesselShapeOn = false;
    // Without a route, dead reckoning is switched off.
    if (Store.RouteCount == 0) Store.DRMode = false;
    Begin("start " + config);
    End();
}

void TSessionReplay::OpenInterface() {
    Begin("open the NMEA interface");
    Store.NmeaDataSeen = true;
    Store.NmeaOpen = true;
    Store.DRMode = false;
    ShowMessage(TMsgKind::Information, "NMEA Interface Open!");
    End();
}

void TSessionReplay::StopDeadReckoning() {
    Begin("dead reckoning off");
    // Flips DRMode, so this turns dead reckoning off only when it was on.
    Store.DRMode = !Store.DRMode;
    End();
}

void TSessionReplay::LoadTides(const std::string& file) {
    Begin("tides " + file);
    LoadTidalStreams(Store.HomeDir + "/" + file);
    // The tide hour is taken from the clock only when at least one diamond loaded.
    if (Store.TideCount > 0) TideHourFromClock();
    Event(Format("diamonds %d, tide hour %d", Store.TideCount, Store.TideHour));
    End();
}

void TSessionReplay::Feed(const std::string& bytes) {
    int line = 0;
    // One character an event, as the port's trigger length of 1 gives them; each CR then
    // fires the line-end trigger.
    for (char c : bytes) {
        AssembleNmeaChars(std::string_view(&c, 1));
        if (c != '\r') continue;
        ++line;
        const TNmeaLineKind kind = RouteNmeaLine(Settings.Sent);
        if (kind == TNmeaLineKind::AIS && Settings.ProcAis) {
            Begin(Format("line %d: ", line) + Quoted(Store.AISInputLine));
            RecordAISLogLine();
            ProcessAISSentence(Store.AISInputLine);
            EndUnlessQuiet();
        } else if (kind == TNmeaLineKind::Position && Store.NmeaOpen && !Store.DRMode) {
            FixTick();
        }
    }
}

void TSessionReplay::Ticks(int count) {
    for (int i = 0; i < count; ++i) FixTick();
}

void TSessionReplay::PlayAISLog(const std::string& file) {
    Begin("play the AIS log " + file);
    // The monitor is turned off and the UTC clock on before playback. The text log is switched off
    // only if playback actually started.
    Settings.AISMonitor = false;
    Settings.UTCClock = true;
    ClearForAISPlayback();
    ShowTrip(TripText());
    const bool started = StartAISPlayback(Store.HomeDir + "/" + file);
    if (started && Store.TextLogOn) Store.TextLogOn = false;
    Event(started ? "playing" : "not started");
    End();
    int played = 0;
    while (started) {
        // Each line advances the clock by the interval for the current playback speed before it is
        // read. When no line remains, one more interval has already passed.
        AdvanceClock(AISPlayIntervalMs(Store.AISPlaybackSpeed));
        std::string line;
        if (!NextAISPlaybackLine(line)) {
            Begin("playback ended");
            EndAISPlayback();
            Event("gps \"GPS ?\" " + ColourText(clSilver));
            End();
            break;
        }
        // Lines of the Other kind count toward played but give no block.
        ++played;
        switch (AISLogLineKind(line)) {
            case TAISLogLineKind::Position:
                Begin(Format("play %d: ", played) + Quoted(line));
                Store.NmeaSentence = line;
                ProcessNmeaInput();
                End();
                break;
            case TAISLogLineKind::AIS:
                Begin(Format("play %d: ", played) + Quoted(line));
                Store.AISInputLine = line;
                ProcessAISSentence(line);
                EndUnlessQuiet();
                break;
            case TAISLogLineKind::Other:
                break;
        }
    }
}

// The fix timer's tick.
void TSessionReplay::FixTick() {
    // A tick that arrives while a fix cycle is running is dropped whole: the clock does not
    // advance and tick_ does not count it.
    if (Store.FixCycleRunning) return;
    AdvanceClock(Store.FixIntervalMs);
    ++tick_;
    Begin(Format("tick %d %02d:%02d:%02d", tick_, clock_.Time.Hour, clock_.Time.Minute, clock_.Time.Second));
    RunReportingErrors([this] {
        // With the interface closed or in dead reckoning, the cycle runs without a sentence.
        if (!Store.NmeaOpen || Store.DRMode) {
            RunCycle();
            return;
        }
        Store.NmeaSentence = FixTickSentence(Settings.AISMonitor);
        Event("sentence " + Quoted(Store.NmeaSentence));
        // ProcessNmeaInput returns false only for a malformed sentence. That case and an empty
        // sentence both give the asterisk sound and the red "No Position Data!".
        if (Store.NmeaSentence.empty() || !ProcessNmeaInput()) {
            Beep(TSystemSound::Asterisk);
            Event("status \"No Position Data!\"");
            Event("gps " + ColourText(clRed));
        }
    });
    End();
}

// The main window's ProcessNmeaInput: the parser's decision and what the window does with it.
bool TSessionReplay::ProcessNmeaInput() {
    TGpsIndicator indicator;
    const TNmeaInputOutcome outcome = TakeNmeaPosition(true, indicator);
    if (outcome == TNmeaInputOutcome::Malformed) {
        Event("malformed");
        return false;
    }
    std::string gps = "gps " + Quoted(indicator.Caption);
    // Each indicator field is optional and appears in the line only when set.
    if (indicator.FontColor) gps += " " + ColourText(*indicator.FontColor);
    if (indicator.Hint) gps += " hint " + Quoted(*indicator.Hint);
    if (indicator.CheckAISMonitor) gps += " monitor";
    Event(gps);
    // Sets the monitor after the indicator line is recorded, so the next tick's FixTickSentence
    // sees it.
    if (indicator.CheckAISMonitor) Settings.AISMonitor = true;
    switch (outcome) {
        case TNmeaInputOutcome::Fix:
            RunCycle();
            break;
        // An event fix runs the cycle first and then ends the event mark.
        case TNmeaInputOutcome::EventFix:
            RunCycle();
            EndEventFix();
            Event("event mark");
            break;
        case TNmeaInputOutcome::NoPosition:
            Event("readouts cleared");
            Event("gps \"GPS\" " + ColourText(clRed));
            Beep(TSystemSound::Asterisk);
            break;
        default:
            // NoView and any other remaining outcome are only noted.
            Event(outcome == TNmeaInputOutcome::NoView ? "no view" : "nothing");
            break;
    }
    return true;
}

void TSessionReplay::RunCycle() {
    // RunFixCycle is given this replay as its window. A false result records only "cycle not
    // completed", with no fix line.
    if (!RunFixCycle(*this)) {
        Event("cycle not completed");
        return;
    }
    // The position is the chart's cursor, the position error its error circle.
    Event(Format("fix %d at %.7f %.7f error %.1f m source ", Store.FixCount, Store.PresentLat, Store.PresentLong,
                 Store.PositionError) +
          Quoted(Store.FixSource) + Format(" time %02d:%02d:%02d tide hour %d active %d", Store.ClockHour,
                                           Store.ClockMin, Store.ClockSec, Store.TideHour, Store.ActiveWP));
}

void TSessionReplay::ShowDeadReckoning() { Event("gps \"DR\" " + ColourText(clRed)); }
void TSessionReplay::FollowFix() { Event("views follow"); }
void TSessionReplay::ShowTrip(const std::string& text) { Event("trip " + Quoted(text)); }

// Readouts appear in a fixed order, and only those the panel sets are shown. The gauge colour is
// read from Store, not from the panel.
void TSessionReplay::ShowNavPanel(const TNavPanel& panel) {
    std::string readouts = panel.ClearAll ? "panel cleared," : "panel";
    auto add = [](std::string& line, const char* name, const std::optional<std::string>& text) {
        if (text) line += std::string(" ") + name + " " + Quoted(*text);
    };
    add(readouts, "SOG", panel.SpeedOG);
    add(readouts, "VMG", panel.SpeedMG);
    add(readouts, "COG", panel.CourseOG);
    add(readouts, "range", panel.RngToWp);
    add(readouts, "time", panel.TimeToWP);
    add(readouts, "bearing", panel.BearingToWP);
    Event(readouts);
    std::string gauge = Format("gauge %s", ColourText(Store.XteGaugeColor).c_str());
    if (panel.GaugePosition) gauge += Format(" at %d", *panel.GaugePosition);
    add(gauge, "scale", panel.XTEScale);
    add(gauge, "hint", panel.GaugeHint);
    gauge += Format(" waypoint %d", panel.WPNameIndex);
    add(gauge, "hint", panel.WPNameHint);
    Event(gauge);
    if (panel.StatusLine) Event("status " + Quoted(*panel.StatusLine));
}

void TSessionReplay::PutString(const std::string& text) {
    Event(Format("port %zu bytes", text.size()));
    // Every write goes into serial_ under the current tick number, one indented line per CR LF
    // line.
    serial_ += Format("tick %d\n", tick_) + CrLfLines(text, "  ");
}

void TSessionReplay::Begin(const std::string& what) {
    // Begin replaces block_, so a block that was never ended is lost. The counts taken here mark
    // where End starts listing.
    block_ = what + "\n";
    messagesSeen_ = dialogs_.Messages.size();
    soundsSeen_ = dialogs_.Sounds.size();
    clipsSeen_ = player_.Played.size();
}

void TSessionReplay::Event(const std::string& line) { block_ += "  " + line + "\n"; }

// What the tick showed besides the panel: boxes, sounds and clips, in that order.
void TSessionReplay::End() {
    // Both tables are indexed by the enum value cast to int, so their order must follow the
    // declaration order of TSystemSound and TMsgKind.
    static const char* kSounds[] = {"default", "asterisk", "exclamation"};
    static const char* kKinds[] = {"warning", "error", "information", "confirmation"};
    for (std::size_t i = messagesSeen_; i < dialogs_.Messages.size(); ++i)
        Event(std::string("box ") + kKinds[static_cast<int>(dialogs_.Messages[i].Kind)] + " " +
              Quoted(dialogs_.Messages[i].Text));
    for (std::size_t i = soundsSeen_; i < dialogs_.Sounds.size(); ++i)
        Event(std::string("sound ") + kSounds[static_cast<int>(dialogs_.Sounds[i])]);
    for (std::size_t i = clipsSeen_; i < player_.Played.size(); ++i)
        Event("clip " + Quoted(fs::path(player_.Played[i]).filename().string()));
    panel_ += block_;
    block_.clear();
}

// An AIS line that showed and sounded nothing is left out of the record.
void TSessionReplay::EndUnlessQuiet() {
    // When nothing was shown or played since Begin, the block is discarded and End is not called.
    if (dialogs_.Messages.size() == messagesSeen_ && dialogs_.Sounds.size() == soundsSeen_ &&
        player_.Played.size() == clipsSeen_)
        block_.clear();
    else
        End();
}

void TSessionReplay::AdvanceClock(int ms) {
    TDateTime& t = clock_.Time;
    // Example: 10:15:30.750 plus 500 ms gives 36,931,250 ms, which splits into 250 ms, 31 s, 15
    // min and 10 h.
    long total = ((t.Hour * 60L + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond + ms;
    // The sessions stay within one day.
    if (total >= 24L * 3600 * 1000) std::abort();
    t.Millisecond = static_cast<int>(total % 1000);
    total /= 1000;
    t.Second = static_cast<int>(total % 60);
    total /= 60;
    t.Minute = static_cast<int>(total % 60);
    t.Hour = static_cast<int>(total / 60);
}

TSessionOutputs TSessionReplay::Outputs() const {
    const std::string logs = Store.LogDir;
    return {
        {"panel.txt", panel_},
        {"serial-out.txt", serial_.empty() ? "(nothing written)\n" : serial_},
        {"fix-log.txt", FixLogForm(FindFile(logs + TodayLogDate() + ".log"))},
        {"text-log.txt", TextFileForm(TextLogPath())},
        {"ais-log.txt", TextFileForm(AISLogPath())},
        {"virad.txt", AISDatabaseForm(FindFile(Store.HomeDir + "/VIRAD.ADB"))},
        {"targets.txt", TargetTableForm(DateTimeToDays(clock_.Time))},
        {"files.txt", FileListForm(home_.Path())},
    };
}

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first few lines that differ, each with its line number.
std::string Difference(const std::string& expected, const std::string& actual) {
    // Lines are compared at the same index, so one inserted line makes every later line differ. At
    // most five are shown, but all differences are counted.
    const std::vector<std::string> e = Lines(expected), a = Lines(actual);
    std::string out;
    int shown = 0, differing = 0;
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        const std::string* el = i < e.size() ? &e[i] : nullptr;
        const std::string* al = i < a.size() ? &a[i] : nullptr;
        if (el && al && *el == *al) continue;
        ++differing;
        if (shown++ >= 5) continue;
        out += "  line " + std::to_string(i + 1) + ":\n";
        out += "    frozen: " + (el ? *el : std::string("(none: the output is longer)")) + "\n";
        out += "    now:    " + (al ? *al : std::string("(none: the output is shorter)")) + "\n";
    }
    return out + "  " + std::to_string(differing) + " line(s) differ\n";
}

}  // namespace

void CheckFrozen(const std::string& session, const TSessionOutputs& outputs) {
    const std::string folder = FixturePath("sessions/" + session + "/expected");
    const char* freeze = std::getenv("WICK_FREEZE_SESSIONS");
    // A variable that is set but empty counts as unset. Freeze mode writes every output and
    // returns without comparing anything.
    if (freeze && *freeze) {
        fs::create_directories(folder);
        for (const auto& [name, text] : outputs) WriteAll(folder + "/" + name, text);
        std::printf("froze %zu outputs of %s\n", outputs.size(), session.c_str());
        return;
    }
    for (const auto& [name, text] : outputs) {
        const std::string file = folder + "/" + name;
        // A missing expected file fails only that output, and the other outputs are still
        // compared.
        if (!fs::exists(file)) {
            ADD_FAILURE() << file << " is missing: freeze the session with scripts/freeze-sessions";
            continue;
        }
        const std::string frozen = ReadAll(file);
        if (frozen != text)
            ADD_FAILURE() << "session " << session << ": " << name << " differs from " << file << "\n"
                          << Difference(frozen, text);
    }
}
