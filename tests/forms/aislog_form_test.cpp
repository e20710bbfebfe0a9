/*
 * These tests drive the main form through AIS log playback, the recording of received AIS lines
 * and AIS monitor mode, using scripted dialogs and a temporary home folder. The fixture creates
 * the form in that folder so the day's logs go to home/logs, turns off the seconds timer and opens
 * one chart view. Most playback tests write a recording, queue its path for the next open dialog,
 * click play and then call AISplayTimeTimer by hand, each tick taking one line. ExpectIdle gathers
 * what every ended playback must restore. Tests that install their own dialog service put the
 * fixture's back before theirs goes out of scope.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chart_view.h"
#include "base/files.h"
#include "main_form.h"
#include "qt_colours.h"
#include "qt_text.h"
#include "base/real48.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"
#include "logs/text_log.h"
#include "nav/track.h"

namespace fs = std::filesystem;

namespace {

// Real sentences: a position report, and a static report in two parts.
const std::string kPosition = "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A";
// The two parts of the static report share message id 1; only when the second arrives is a target
// made from them.
const std::string kStatic1 = "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
const std::string kStatic2 = "!AIVDM,2,2,1,A,88888888880,2*25";
// The two fixes are one second apart and 0.01 minute apart in latitude; 5047.410 is checked at the
// end as 50 + 47.41/60.
const std::string kFix1 = "$GPGGA,101500,5047.400,N,00106.000,W,1,08,1.0,,M,,M,,*4D";
const std::string kFix2 = "$GPGGA,101501,5047.410,N,00106.000,W,1,08,1.0,,M,,M,,*4D";
// The header is the first line of a recording: the first tick passes it over and shows it on the
// status line.
const std::string kHeader = "AIS Log Date : harbour";

class AISLogFormTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        fs::create_directory(home / "logs");
        SetCurrentFolder(home.Path());
        form = std::make_unique<TMainForm>();
        form->FormCreate();  // the day's logs are made in home/logs
        // The start-up's first tick (configuration, chart, port, about box) is none of these
        // cases': the real seconds timer must not give it in the middle of one when the
        // machine stalls for a second.
        form->SecsTimer->SetEnabled(false);
        form->CreateChartView("world");
    }
    void TearDown() override {
        form.reset();
        SetCurrentFolder(startFolder);
        StoreTest::TearDown();
    }
    // A recorded log in the log folder, chosen in the open dialog next.
    std::string Recording(const std::vector<std::string>& lines) {
        // Every recording goes to the same path and overwrites the last one. The path is returned
        // so tests can match it in messages.
        const std::string path = home / "logs/harbour.AIS";
        WriteAll(path, TextLines(lines));
        dialogs.Files.push_back(path);
        return path;
    }
    // Ticks until the playback ends; the number of ticks it took.
    int PlayToTheEnd() {
        int ticks = 0;
        // The cap of 1000 ticks keeps a playback that never ends from hanging the test. The count
        // includes the tick that finds the end of the file and stops the playback.
        while (Store.AISPlayback && ticks < 1000) {
            form->AISplayTimeTimer();
            ++ticks;
        }
        return ticks;
    }
    // After a playback ends, the timer is stopped, the file is closed, the interface controls are
    // enabled again, and the tooltip and GPS indicator are back to their resting look.
    void ExpectIdle() {
        EXPECT_FALSE(Store.AISPlayback);
        EXPECT_FALSE(Store.AISLogFile.IsOpen());
        EXPECT_FALSE(form->AISLog->AISplayTime->Running());
        EXPECT_TRUE(form->NMEAServerOnOff->isEnabled());
        EXPECT_TRUE(form->Nserver->isEnabled());
        EXPECT_EQ(form->PlayAISlog->toolTip(), "Playback an AIS Log");
        EXPECT_EQ(form->GPSIndicator->text(), "GPS ?");
        EXPECT_EQ(FontColorOf(form->GPSIndicator), clSilver);
    }
    // Builds the path of one of the day's logs by extension: .log for fixes, .txt for text and
    // .AIS for received AIS lines.
    std::string Today(const char* ext) const { return home / (std::string("logs/15-12-26") + ext); }

    TempFolder home;
    std::string startFolder = CurrentFolder();
    std::unique_ptr<TMainForm> form;
};

TEST_F(AISLogFormTest, APlaybackReplaysTargetsAndFixesAndLeavesTheDaysLogsAlone) {
    // The fix log is saved first so all three of the day's files exist and can be compared after
    // the playback.
    ASSERT_TRUE(SaveFixLog(Today(".log")));
    const std::string fixLog = ReadAll(Today(".log")), textLog = ReadAll(Today(".txt"));
    const std::string aisLog = ReadAll(Today(".AIS"));
    ASSERT_EQ(aisLog, "AIS Log Date : 15-12-26\r\n");
    // What the playback clears or switches.
    Store.AISTargetCount = 3;
    Store.AISTarget[2].MMSI = 1234;
    Store.SelectedAISTarget = 2;
    Store.FixCount = 7;
    Store.TripDistance = 4.5;
    form->SetAISMonitor(true);
    Settings.UTCClock = false;
    Store.TextLogOn = true;
    Settings.ShowNMEA = true;

    const std::string log = Recording({kHeader, kPosition, kFix1, kStatic1, kStatic2, kFix2});
    form->PlayAISlogClick();
    // Exactly one open dialog is asked for, filtered to AIS logs and opened in the log folder.
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].DialogName, "OpenAISdlg");
    EXPECT_EQ(dialogs.FileRequests[0].Filter, "AIS Log Files|*.AIS|All Files|*.*");
    EXPECT_EQ(dialogs.FileRequests[0].DefaultExt, "AIS");
    EXPECT_EQ(dialogs.FileRequests[0].InitialDir, Store.LogDir);
    ASSERT_TRUE(Store.AISPlayback);
    EXPECT_EQ(Store.AISPlaybackFileName, log);
    // Starting the playback clears targets, selection, fixes and trip, turns monitor mode off and
    // the UTC clock on, and stops the text log while holding its button down.
    EXPECT_EQ(Store.AISTargetCount, 0);
    EXPECT_EQ(Store.AISTarget[2].MMSI, 0u);
    EXPECT_EQ(Store.SelectedAISTarget, 0);
    EXPECT_EQ(Store.FixCount, 0);
    EXPECT_EQ(form->Trip->text(), "0.00 Nm");
    EXPECT_FALSE(Settings.AISMonitor);
    EXPECT_FALSE(form->AISLog->AISMonitor->isChecked());
    EXPECT_TRUE(Settings.UTCClock);
    EXPECT_TRUE(form->AISLog->AISplayTime->Running());
    EXPECT_EQ(form->AISLog->AISplayTime->Interval(), 500);
    EXPECT_FALSE(form->NMEAServerOnOff->isEnabled());
    EXPECT_EQ(form->PlayAISlog->toolTip(), "Stop Playing the AIS Log");
    EXPECT_TRUE(form->TxtLogOnOff->isChecked());
    EXPECT_FALSE(Store.TextLogOn);
    EXPECT_EQ(form->TxtLogOnOff->toolTip(), "Release for Text Logs On");

    form->AISplayTimeTimer();  // the header: passed over
    EXPECT_EQ(Store.AISTargetCount, 0);
    EXPECT_EQ(FromQt(form->StatusLine->text()), kHeader);
    form->AISplayTimeTimer();
    // The position report makes the first target.
    EXPECT_EQ(Store.AISTargetCount, 1);
    form->AISplayTimeTimer();
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_EQ(Store.FixTimeText, "101500");  // the GPS time of the log, not the clock's
    form->AISplayTimeTimer();  // a first part: nothing yet
    EXPECT_EQ(Store.AISTargetCount, 1);
    // Three ticks: the second part completes the static report (a second target), kFix2 is played,
    // and the last tick finds the end.
    EXPECT_EQ(PlayToTheEnd(), 3);
    EXPECT_EQ(Store.AISTargetCount, 2);
    EXPECT_EQ(Store.AISTarget[2].MMSI, 351759000u);
    EXPECT_EQ(Store.AISTarget[2].ShipName.str().substr(0, 5), "EVER ");
    EXPECT_EQ(Store.FixCount, 2);
    EXPECT_NEAR(Store.PresentLat, 50 + 47.41 / 60, 1e-9);
    ExpectIdle();

    // None of the day's logs changes while a recording is played.
    EXPECT_EQ(ReadAll(Today(".log")), fixLog);
    EXPECT_EQ(ReadAll(Today(".txt")), textLog);
    EXPECT_EQ(ReadAll(Today(".AIS")), aisLog);  // played lines are not recorded
}

TEST_F(AISLogFormTest, ALogOfItsHeaderAloneEndsOnTheSecondTick) {
    Recording({kHeader});
    form->PlayAISlogClick();
    ASSERT_TRUE(Store.AISPlayback);
    // Tick one passes over the header and tick two finds the end of the file.
    EXPECT_EQ(PlayToTheEnd(), 2);
    EXPECT_EQ(Store.AISTargetCount, 0);
    EXPECT_EQ(Store.FixCount, 0);
    ExpectIdle();
}

TEST_F(AISLogFormTest, ALineTooLongForAnAISLogEndsThePlaybackThereWithOneMessage) {
    const std::string log = Recording({kHeader, kPosition, std::string(5000, '!'), kFix1});
    // ReentrantDialogs takes over the queued file, so the same choice is made, and can run code
    // while its box is shown.
    ReentrantDialogs boxes;
    boxes.Files = std::move(dialogs.Files);
    InstallDialogService(&boxes);
    form->PlayAISlogClick();
    ASSERT_TRUE(Store.AISPlayback);
    // A tick that comes while the box is open finds the playback ended.
    boxes.WhileShown = [this] { form->AISplayTimeTimer(); };
    // The ticks are the header, the position report and the long line; the long line ends the
    // playback and shows its one box.
    EXPECT_EQ(PlayToTheEnd(), 3);
    ExpectIdle();
    EXPECT_EQ(Store.AISTargetCount, 1);
    EXPECT_EQ(Store.FixCount, 0);  // the fix after it is not played
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error reading Log File! " + log +
                                                      " holds a line too long for an AIS log: the playback ends "
                                                      "there."});
    // The fixture's service must be back before boxes is destroyed at the end of the test.
    InstallDialogService(&dialogs);
}

TEST_F(AISLogFormTest, ACancelledOrUnreadableChoiceStartsNothing) {
    Store.FixCount = 5;
    Store.AISTargetCount = 2;
    // With no file queued, the dialog is cancelled and no state is touched.
    form->PlayAISlogClick();  // cancelled
    EXPECT_EQ(Store.FixCount, 5);
    EXPECT_EQ(Store.AISTargetCount, 2);

    // A path that does not exist: the clearing happens before the open fails, the playback never
    // starts and no box is shown.
    dialogs.Files.push_back(home / "logs/absent.AIS");
    form->PlayAISlogClick();
    EXPECT_EQ(Store.FixCount, 0);  // already cleared when the file fails
    EXPECT_EQ(Store.AISTargetCount, 0);
    EXPECT_FALSE(Store.AISPlayback);
    EXPECT_FALSE(form->AISLog->AISplayTime->Running());
    EXPECT_TRUE(form->NMEAServerOnOff->isEnabled());
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(AISLogFormTest, PausingAsksWhetherToStop) {
    Recording({kHeader, kPosition, kStatic1, kStatic2});
    form->PlayAISlog->click();
    // These two ticks play the header and then the position report.
    form->AISplayTimeTimer();
    form->AISplayTimeTimer();
    ASSERT_EQ(Store.AISTargetCount, 1);

    dialogs.BoxAnswers = {mrCancel};  // the next line follows
    // A click during a playback pauses it and asks whether to stop; Cancel leaves the timer
    // running.
    form->PlayAISlog->click();
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Confirmation);
    EXPECT_EQ(dialogs.Messages[0].Text, "Playback Paused - Stop playing current AIS log file ?");
    EXPECT_EQ(dialogs.Messages[0].Caption, "Confirm");
    EXPECT_EQ(dialogs.Messages[0].Buttons, TMsgButtons::OKCancel);
    EXPECT_TRUE(form->AISLog->AISplayTime->Running());
    form->AISplayTimeTimer();
    EXPECT_TRUE(Store.AISAssembling);  // the first part of the static report

    dialogs.BoxAnswers = {mrOk};  // the targets stay
    form->PlayAISlogClick();
    ExpectIdle();
    EXPECT_EQ(Store.AISTargetCount, 1);
}

// Live fixes must not mix with the replayed ones: the menu item is off like the button.
TEST_F(AISLogFormTest, TheInterfaceCannotBeOpenedFromTheMenuDuringAPlayback) {
    Recording({kHeader, kPosition, kFix1});
    form->PlayAISlogClick();
    ASSERT_TRUE(Store.AISPlayback);
    EXPECT_FALSE(form->NMEAServerOnOff->isEnabled());
    EXPECT_FALSE(form->Nserver->isEnabled());
    // Triggering the disabled menu action opens nothing and shows no box.
    form->Nserver->trigger();
    EXPECT_FALSE(Store.NmeaOpen);
    EXPECT_TRUE(dialogs.Messages.empty());
    PlayToTheEnd();
    ExpectIdle();
}

TEST_F(AISLogFormTest, QuittingDuringAPlaybackClosesItsFile) {
    Recording({kHeader, kPosition});
    form->PlayAISlogClick();
    ASSERT_TRUE(Store.AISLogFile.IsOpen());
    // This is the answer to the close's confirmation; closing must also close the playback file
    // and stop its timer.
    dialogs.Answers = {true};
    ASSERT_TRUE(form->FormCloseQuery());
    EXPECT_FALSE(Store.AISLogFile.IsOpen());
    EXPECT_FALSE(Store.AISPlayback);
    EXPECT_FALSE(form->AISLog->AISplayTime->Running());
}

TEST_F(AISLogFormTest, ReceivedAISLinesAreRecordedBeforeTheyAreMerged) {
    // Each line as one read of the port: its recording is written once the read is handled.
    auto receive = [&](const std::string& line) {
        Store.NmeaRxBuffer = line;
        form->ApdComPort2TriggerData(Store.NmeaDataTriggerHandle);
        QCoreApplication::processEvents();
    };
    // With kFix1 as the held input line and the same report read twice, the recording has the
    // header, the report once and kFix1, and one target.
    Store.NmeaInputLine = kFix1;
    receive(kPosition);
    receive(kPosition);
    EXPECT_EQ(ReadAll(Today(".AIS")), TextLines({"AIS Log Date : 15-12-26", kPosition, kFix1}));
    EXPECT_EQ(Store.AISTargetCount, 1);

    // A log that has gone stays gone; the merge goes on.
    fs::remove(Today(".AIS"));
    receive(kStatic1);
    receive(kStatic2);
    EXPECT_FALSE(fs::exists(Today(".AIS")));
    EXPECT_EQ(Store.AISTargetCount, 2);
}

TEST_F(AISLogFormTest, MonitorModeIsRefusedWhileTheInterfaceIsOpen) {
    // While the interface is open, the check is refused with an information box and the setting is
    // left off.
    Store.NmeaOpen = true;
    form->AISLog->AISMonitor->trigger();
    EXPECT_FALSE(Settings.AISMonitor);
    EXPECT_FALSE(form->AISLog->AISMonitor->isChecked());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);
    EXPECT_EQ(dialogs.Messages[0].Text, "Turn NMEA server link OFF first !");
}

TEST_F(AISLogFormTest, MonitorModeStartsOnlyWithTheQuickLogPurged) {
    const std::string question =
        "The quick log will be cleared. Place Cursor on monitoring position and click FIX or press CTRL + F. "
        "Then turn the NMEA Server link ON";
    struct Case {
        TModalResult question;
        std::deque<bool> purge;  // the purge's own confirmation
        bool monitor;
        std::size_t boxes;
    };
    // The cases are: cancel the question (one box, no change); OK, then refuse the purge (two
    // boxes, no change); OK and purge (monitor on, fixes cleared, UTC clock off).
    const Case cases[] = {{mrCancel, {}, false, 1}, {mrOk, {false}, false, 2}, {mrOk, {true}, true, 2}};
    for (const Case& c : cases) {
        dialogs.Messages.clear();
        Store.FixCount = 3;
        Settings.UTCClock = true;
        dialogs.BoxAnswers = {c.question};
        dialogs.Answers = c.purge;
        form->AISLog->AISMonitor->trigger();
        EXPECT_EQ(Settings.AISMonitor, c.monitor);
        EXPECT_EQ(form->AISLog->AISMonitor->isChecked(), c.monitor);
        EXPECT_EQ(Settings.UTCClock, !c.monitor);
        EXPECT_EQ(Store.FixCount, c.monitor ? 0 : 3);
        ASSERT_EQ(dialogs.Messages.size(), c.boxes);
        EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);
        EXPECT_EQ(dialogs.Messages[0].Text, question);
        EXPECT_EQ(dialogs.Messages[0].Buttons, TMsgButtons::OKCancelHelp);
        EXPECT_EQ(dialogs.Messages[0].HelpTopic, 26);
    }
    // Checked, a click unchecks it and asks nothing.
    dialogs.Messages.clear();
    form->AISLog->AISMonitor->trigger();
    EXPECT_FALSE(Settings.AISMonitor);
    EXPECT_FALSE(form->AISLog->AISMonitor->isChecked());
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(AISLogFormTest, InMonitorModeEveryFixRepeatsTheStationPosition) {
    Store.PresentLat = 50 + 47.4 / 60;
    Store.PresentLong = 1.1;
    form->FixBtnClick();  // the station's fix at the cursor
    ASSERT_EQ(Store.FixCount, 1);
    Store.NmeaOpen = true;
    Store.NmeaInputLine = kFix2;  // what the GPS says is not used
    form->SetAISMonitor(true);
    // The fix timer builds its own GGA sentence with talker TW, fix quality 5 and 07 satellites at
    // the station's position. 47.4 minutes is written 5047.400,N, and positive longitude 1.1 is 6
    // minutes, written 00106.000,W.
    form->FixTimerTimer();
    EXPECT_EQ(Store.NmeaSentence.substr(0, 7), "$TWGGA,");
    EXPECT_NE(Store.NmeaSentence.find(",5047.400,N,00106.000,W,5,07,"), std::string::npos) << Store.NmeaSentence;
    EXPECT_EQ(Store.FixCount, 2);
    EXPECT_NEAR(Store.PresentLat, 50 + 47.4 / 60, 1e-9);
    EXPECT_EQ(form->GPSIndicator->text(), "MON");
    EXPECT_EQ(FontColorOf(form->GPSIndicator), clLime);
    EXPECT_EQ(form->GPSIndicator->toolTip(), "Live AIS Monitor mode");
}

TEST_F(AISLogFormTest, AMonitorLogPlayedBackShowsRedAndChecksTheMonitorMode) {
    // Recorded monitor fixes carry the TW talker and MON where a checksum would be. Four ticks
    // play header, fix, report and fix, giving two fixes.
    Recording({kHeader, "$TWGGA,101500,5047.400,N,00106.000,W,5,07,0.0,0.0,M,,0000*MON", kPosition,
               "$TWGGA,101501,5047.400,N,00106.000,W,5,07,0.0,0.0,M,,0000*MON"});
    form->PlayAISlogClick();
    for (int tick = 0; tick < 4; ++tick) form->AISplayTimeTimer();
    EXPECT_EQ(form->GPSIndicator->text(), "MON");
    EXPECT_EQ(FontColorOf(form->GPSIndicator), clRed);
    EXPECT_EQ(form->GPSIndicator->toolTip(), "Playback of an AIS monitor mode log file");
    EXPECT_TRUE(Settings.AISMonitor);
    EXPECT_TRUE(form->AISLog->AISMonitor->isChecked());
    EXPECT_EQ(Store.FixCount, 2);
}

TEST_F(AISLogFormTest, TheSampleHarbourScenePlaysWithAllItsTargetsNamed) {
    // The sample recording is read from the source tree, not from the temporary home.
    const std::string sample = std::string(WICK_SOURCE_DIR) + "/examples/home/logs/portsmouth-harbour.AIS";
    ASSERT_TRUE(FileExists(sample));
    dialogs.Files.push_back(sample);
    form->PlayAISlogClick();
    PlayToTheEnd();
    ExpectIdle();
    struct Target {
        std::uint32_t mmsi;
        int type;  // the last report merged
        const char* name;
    };
    const Target targets[] = {{235012345, 1, "SOLENT STAR"}, {235054321, 3, "PORTSMOUTH PILOT"},
                              {636019876, 1, "NORDIC TRADER"}, {2320001, 4, ""}};
    ASSERT_EQ(Store.AISTargetCount, 4);
    for (const Target& t : targets) {
        int found = 0;
        for (int i = 1; i <= Store.AISTargetCount; ++i)
            if (Store.AISTarget[i].MMSI == t.mmsi) found = i;
        ASSERT_GT(found, 0) << t.mmsi;
        const TAISTarget& a = Store.AISTarget[found];
        EXPECT_EQ(a.MsgType, t.type) << t.mmsi;
        std::string name = a.ShipName.str();
        // This strips the trailing blanks and '@' padding of AIS text before the name is compared.
        name.erase(name.find_last_not_of(" @") + 1);
        EXPECT_EQ(name, t.name) << t.mmsi;
        // Every target lies in the harbour approach.
        EXPECT_NEAR(a.PosLatitude / 600000.0, 50.775, 0.02) << t.mmsi;
        EXPECT_NEAR(a.PosLongitude / 600000.0, -1.105, 0.02) << t.mmsi;
    }
    EXPECT_GT(Store.FixCount, 90);  // one fix a second for two and a half minutes, thinned
    EXPECT_NEAR(Store.PresentLat, 50.7734, 0.001);
    // PresentLong is positive for west, as the written fixes show W for positive values, while the
    // targets' AIS longitudes are negative west.
    EXPECT_NEAR(Store.PresentLong, 1.1112, 0.001);
}

}  // namespace

namespace {

// Records whether the playback timer ran while each box was open.
class TimerWatchingDialogs : public ScriptedDialogs {
public:
    // The test supplies this function; each box records it before the base class gives the
    // scripted answer.
    std::function<bool()> TimerRunning;
    std::vector<bool> RunningWhileAsked;
    TModalResult MessageDlg(const TMessageBox& box) override {
        RunningWhileAsked.push_back(TimerRunning());
        return ScriptedDialogs::MessageDlg(box);
    }
};

}  // namespace

// No line is played while the pause question is open, whichever way it is answered.
TEST_F(AISLogFormTest, ThePlaybackTimerStandsWhileThePauseQuestionIsOpen) {
    Recording({kHeader, kPosition, kStatic1, kStatic2});
    form->PlayAISlogClick();
    TimerWatchingDialogs watching;
    watching.TimerRunning = [this] { return form->AISLog->AISplayTime->Running(); };
    InstallDialogService(&watching);
    // Cancel answers the first pause and OK the second, so both questions are shown.
    watching.BoxAnswers = {mrCancel, mrOk};
    form->PlayAISlogClick();
    EXPECT_TRUE(form->AISLog->AISplayTime->Running());  // Cancel goes on
    form->PlayAISlogClick();
    // Both values are false: the timer is stopped while each question is open, and Cancel restarts
    // it.
    EXPECT_EQ(watching.RunningWhileAsked, (std::vector<bool>{false, false}));
    ExpectIdle();
    InstallDialogService(&dialogs);
}

// Starting a playback empties the track: the menus and the views follow at once, before the
// first line is played.
TEST_F(AISLogFormTest, StartingAPlaybackRecomputesTheMenusAndRedrawsTheViews) {
    TMDIChild* view = form->Views()[0];
    view->Picture.Zoom = 200;
    Store.PresentLat = 50.79;
    Store.PresentLong = 1.1;
    // Seven fixes stored as Real48 near the present position draw a track, and enable the log menu
    // item.
    for (int i = 1; i <= 7; ++i) {
        Store.FixLog.Fix[i] = TFix{*DoubleToReal48(50.78 + i * 0.002), *DoubleToReal48(1.1 - i * 0.002),
                                   *DoubleToReal48(600 + i)};
    }
    Store.FixCount = 7;
    form->RefreshViews();
    form->UpdateMenuItems();
    ASSERT_TRUE(form->Item("Log1")->isEnabled());
    ASSERT_FALSE(form->Item("LocateAntenna")->isEnabled());
    const QImage withTrack = view->Picture.Canvas.Image().copy();
    view->Picture.CursorLat = 10;  // only a redraw puts the view back on the present position

    Recording({kHeader, kPosition});
    form->PlayAISlogClick();
    ASSERT_TRUE(Store.AISPlayback);
    // With no fixes, the log items turn off and LocateAntenna turns on at once.
    EXPECT_FALSE(form->Item("Log1")->isEnabled());
    EXPECT_FALSE(form->Item("SaveLogAs1")->isEnabled());
    EXPECT_TRUE(form->Item("LocateAntenna")->isEnabled());
    // The cursor is back at the present latitude, so the view has been redrawn.
    EXPECT_EQ(view->Picture.CursorLat, Store.PresentLat);
    const QImage shown = view->Picture.Canvas.Image().copy();
    EXPECT_NE(shown, withTrack);  // the track is gone from the picture
    form->RefreshViews();
    // A further refresh gives the same image, so the picture shown already was the fresh one.
    EXPECT_EQ(view->Picture.Canvas.Image(), shown);  // and the picture is the fresh one
}
