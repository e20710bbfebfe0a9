// A whole session replayed headless: the program starts in a copy of the sessions' home
// folder, takes the user's few commands, and is fed a recorded serial stream, a played AIS
// log or dead-reckoning ticks through the same core steps the main window runs. Everything
// the user and the vessel's other equipment see is kept as readable text: the navigation
// panel and what else each tick shows or sounds, the sentences written to the autopilot, the
// day's fix log, text log and AIS log, the AIS database and the target table.
#pragma once

#include <map>
#include <string>

#include "nav/fix_cycle.h"
#include "test_support.h"

// The outputs of one session, by the name of their frozen file.
using TSessionOutputs = std::map<std::string, std::string>;

class TSessionReplay : public TSilentFixCycleHost {
public:
    // The doubles of the test fixture: the replay reads what was shown and advances the clock.
    TSessionReplay(ScriptedDialogs& dialogs, FixedClock& clock, RecordingPlayer& player);

    // Start-up with the configuration `config` of the home folder (the one command-line
    // argument), up to the first seconds tick that reads the configured route and chart.
    void Start(const std::string& config);
    // Options > NMEA Interface: the interface opens (no port: the bytes come from Feed).
    void OpenInterface();
    // Options > DR Mode while dead reckoning runs.
    void StopDeadReckoning();
    // Navigation > Tides with the atlas chosen (a file of the home folder).
    void LoadTides(const std::string& file);

    // Bytes as the port delivers them: a line is routed at its CR, and while the interface is
    // open a fix tick follows each line that became the pending position line.
    void Feed(const std::string& bytes);
    // Fix ticks with the interface closed (dead reckoning runs the cycle on each).
    void Ticks(int count);
    // Playback an AIS Log with the file chosen (a file of the home folder), played to its end.
    void PlayAISLog(const std::string& file);

    TSessionOutputs Outputs() const;

    // The cycle's host: the main window's controls, recorded.
    void ShowDeadReckoning() override;
    void FollowFix() override;
    void ShowTrip(const std::string& text) override;
    void ShowNavPanel(const TNavPanel& panel) override;
    void PutString(const std::string& text) override;

private:
    void FixTick();
    bool ProcessNmeaInput();
    void RunCycle();
    void Begin(const std::string& what);
    void End();
    void EndUnlessQuiet();
    void Event(const std::string& line);
    void AdvanceClock(int ms);

    ScriptedDialogs& dialogs_;
    FixedClock& clock_;
    RecordingPlayer& player_;
    TempFolder home_;
    std::string config_;
    int tick_ = 0;
    std::size_t messagesSeen_ = 0, soundsSeen_ = 0, clipsSeen_ = 0;
    std::string block_;   // what the tick under way showed, one line an item
    std::string panel_;   // every tick that showed something
    std::string serial_;  // every write to the port, one sentence a line
};

// Compares the outputs with the frozen files of tests/sessions/<session>/expected/, and reports
// each file that differs with its first differing lines. With WICK_FREEZE_SESSIONS set in the
// environment it writes the outputs there instead (scripts/freeze-sessions).
void CheckFrozen(const std::string& session, const TSessionOutputs& outputs);
