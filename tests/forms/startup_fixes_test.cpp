// An automatic start runs unattended: a box about what its logs, chart or route held must not
// keep the fixes from coming until someone answers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/files.h"
#include "logs/text_log.h"
#include "main_form.h"
#include "pty_support.h"
#include "qt_pump.h"
#include "state/config_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kFormatError = "Format errors detected in Waypoint database file!";
const std::string kPosition = Signed("$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,12.0,M,47.0,M,,");

// The box of a damaged day's fix log, moved aside at start.
std::string MovedAside(const std::string& log) {
    return "Error reading Log File! It was moved to " + log + ".damaged, so that the next fix does not write over it.";
}

// A box that runs `WhileShown` before it is answered, as the program goes on under a box
// that waits for its user.
class WaitingBoxes : public ScriptedDialogs {
public:
    std::function<void(const std::string&)> WhileShown;
    void ShowMessage(TMsgKind kind, const std::string& text) override {
        ScriptedDialogs::ShowMessage(kind, text);
        if (WhileShown) WhileShown(text);
    }
};

class StartupFixesTest : public StartFolderTest {
protected:
    StartupFixesTest() : StartFolderTest({1024, 768}) {}
    void SetUp() override {
        StartFolderTest::SetUp();
        AddSampleChart("harbour");
        // One waypoint, then gigabytes of NUL bytes: a hole that costs no disk.
        const std::string wpt = home / "charts/harbour.wpt";
        WriteAll(wpt, "Harbour entrance        0501 N 50.30.00000  W001.30.00000\r\n");
        fs::resize_file(wpt, kSparseFileBytes);
        fs::create_symlink(gps.DevicePath(), home / "COM1");
    }
    // The configuration of an unattended start on the harbour chart, written from the
    // defaults; a fix interval long enough that only the test's own ticks take fixes.
    void WriteConfiguration(const std::function<void()>& change = [] {}) {
        Store.HomeDir = home.Path();
        ReadConfig(home / "none.cfg");
        Store.ChartName = "harbour";
        Store.NmeaAutoStart = "Auto";
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 4800;
        Store.FixIntervalMs = 600000;
        Store.AutoLoadChart = false;
        change();
        ASSERT_TRUE(WriteConfig(home / "redur.cfg"));
        ResetStore();
    }
    // The receiver sends a position; true once it is the pending position line.
    bool PositionArrives() {
        gps.Send(kPosition + "\r\n");
        return PumpUntil([] { return Store.NmeaInputLine == kPosition; });
    }
    void ExpectOneFixLogged() {
        EXPECT_EQ(Store.FixCount, 1);
        EXPECT_NEAR(Store.PresentLat, 50.5, 1e-9);
        EXPECT_EQ(ReadAll(Store.LogDir + Store.SessionLogName + ".log").size(), 1792u);
    }

    // What the program was doing while the box `text` waited unanswered.
    struct UnderTheBox {
        bool PortOpen = false, TimerRunning = false, PositionArrived = false;
        int Fixes = -1;
        double Lat = 0;
    };
    // Starts as configured with every box left to wait; at the box `text` the receiver sends
    // a position, `meanwhile` happens and the fix timer ticks once. The boxes shown, in their
    // order, in `shown`.
    UnderTheBox StartLeavingTheBoxesWaiting(const std::string& text, std::vector<ScriptedDialogs::Shown>& shown,
                                            const std::function<void()>& meanwhile = [] {}) {
        WaitingBoxes boxes;
        InstallDialogService(&boxes);
        UnderTheBox under;
        boxes.WhileShown = [&](const std::string& box) {
            if (box != text) return;
            under.PortOpen = form.ApdComPort2->Open();
            under.TimerRunning = form.FixTimer->Running();
            under.PositionArrived = under.PortOpen && PositionArrives();
            meanwhile();
            form.FixTimerTimer();
            under.Fixes = Store.FixCount;
            under.Lat = Store.PresentLat;
        };
        form.FormCreate();
        form.SecsTimerTimer();
        InstallDialogService(&dialogs);
        shown = boxes.Messages;
        return under;
    }
    static void ExpectTheInterfaceRanUnderTheBox(const UnderTheBox& under) {
        EXPECT_TRUE(under.PortOpen);
        EXPECT_TRUE(under.TimerRunning);
        EXPECT_TRUE(under.PositionArrived);
    }
    void ChartConfigurationErrorWaits(const std::function<void(const std::string& cfg)>& write);
    void ABoxOfTheWindowsMakingWaits(TMsgKind kind, const std::string& text);

    PseudoTerminal gps;
    TMainForm form;
};

}  // namespace

// Answered as a user would, the box comes once, before the about box, and the fixes follow.
TEST_F(StartupFixesTest, AfterTheFormatErrorIsAnsweredTheFixesCome) {
    WriteConfiguration();
    form.FormCreate();
    form.SecsTimerTimer();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{kFormatError});
    EXPECT_EQ(dialogs.ModalForms, std::vector<std::string>{"TAboutBox"});
    EXPECT_EQ(Store.WPDBCount, 1);
    ASSERT_TRUE(form.ApdComPort2->Open());
    ASSERT_TRUE(form.FixTimer->Running());
    ASSERT_TRUE(PositionArrives());
    form.FixTimerTimer();
    ExpectOneFixLogged();
}

// Left unanswered, the box waits with the interface open and the fix timer running: the
// fixes go on under it.
TEST_F(StartupFixesTest, WhileTheFormatErrorWaitsUnansweredTheFixesCome) {
    WriteConfiguration();
    std::vector<ScriptedDialogs::Shown> shown;
    const UnderTheBox under = StartLeavingTheBoxesWaiting(kFormatError, shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, kFormatError);
    ExpectTheInterfaceRanUnderTheBox(under);
    EXPECT_EQ(under.Fixes, 1);
    ExpectOneFixLogged();
}

// A warning that waits is never lost: a box that cannot wait (the start-up chart missing,
// which ends the program) shows it first, in its order.
TEST_F(StartupFixesTest, AStartThatEndsShowsTheWarningsThatWaitedFirst) {
    WriteAll(home / "routes/bad.rte", "Start                   19   N 5x.00.00000  W001.00.00000\r\n");
    WriteConfiguration([] {
        Store.ChartName = "lost";
        Store.RouteName = "bad";
    });
    form.FormCreate();
    form.SecsTimerTimer();
    EXPECT_TRUE(form.ProgramHalted);
    const std::vector<std::string> texts = dialogs.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Route file format error !");
    EXPECT_EQ(texts[1], "Chart File lost not found in local chart directory. Quit and restart TW Zizuru");
    EXPECT_EQ(texts[2].substr(0, 27), "Quitting TW Zizuru Now... W");
}

// The chart's configuration holds no number, so the chart is not taken; the error waits like
// the warnings, with the interface open and the fix timer running under it.
void StartupFixesTest::ChartConfigurationErrorWaits(const std::function<void(const std::string& cfg)>& write) {
    const std::string cfg = home / "charts/harbour.cfg";
    write(cfg);
    WriteConfiguration();
    const std::string error = "Invalid numeric input in " + cfg;
    std::vector<ScriptedDialogs::Shown> shown;
    const UnderTheBox under = StartLeavingTheBoxesWaiting(error, shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, error);
    EXPECT_EQ(shown[0].Kind, TMsgKind::Error) << "held, it is still shown as the error it is";
    ExpectTheInterfaceRanUnderTheBox(under);
    EXPECT_NEAR(under.Lat, 50.5, 1e-9) << "the position taken while the box waits";
}

TEST_F(StartupFixesTest, WhileAChartConfigurationOfThreeLettersIsReportedThePositionsCome) {
    ChartConfigurationErrorWaits([](const std::string& cfg) { WriteAll(cfg, "xyz"); });
}

TEST_F(StartupFixesTest, WhileAChartConfigurationOfGigabytesIsReportedThePositionsCome) {
    ChartConfigurationErrorWaits([](const std::string& cfg) {
        WriteAll(cfg, "");
        fs::resize_file(cfg, kSparseFileBytes);
    });
}

// The day's logs are opened, and the start folder tried, while the main window is made,
// before the first tick. A box raised there waits with the first tick's, these first, and
// keeps its kind.
void StartupFixesTest::ABoxOfTheWindowsMakingWaits(TMsgKind kind, const std::string& text) {
    std::vector<ScriptedDialogs::Shown> shown;
    const UnderTheBox under = StartLeavingTheBoxesWaiting(text, shown);
    ExpectTheInterfaceRanUnderTheBox(under);
    EXPECT_EQ(under.Fixes, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, text);
    EXPECT_EQ(shown[0].Kind, kind);
    EXPECT_EQ(shown[1].Text, kFormatError);
    EXPECT_EQ(shown[1].Kind, TMsgKind::Warning);
    ExpectOneFixLogged();
}

TEST_F(StartupFixesTest, WhileADamagedFixLogIsReportedTheFixesCome) {
    const std::string log = home / "logs/15-12-26.log";
    std::string bytes(1800, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
    WriteAll(log, bytes);
    WriteConfiguration();
    ABoxOfTheWindowsMakingWaits(TMsgKind::Error, MovedAside(log));
    EXPECT_EQ(ReadAll(log + ".damaged"), bytes) << "what the file held is kept";
}

TEST_F(StartupFixesTest, WhileATextLogWithALineTooLongIsReportedTheFixesCome) {
    const std::string log = home / "logs/15-12-26.txt";
    const std::string bytes = "15-12-26\r\n@N @T\r\n" + std::string(kTextLogLineLimit + 1, 'x') + "\r\n";
    WriteAll(log, bytes);
    WriteConfiguration();
    ABoxOfTheWindowsMakingWaits(TMsgKind::Error, "Error reading Log File! " + log +
                                                     " holds a line too long for a text log: its lines are not "
                                                     "counted, and new lines are added after it.");
    EXPECT_EQ(ReadAll(log).substr(0, bytes.size()), bytes) << "what the file held is kept";
}

TEST_F(StartupFixesTest, WhileAStartFolderThatCannotBeWrittenIsReportedTheFixesCome) {
    WriteConfiguration();
    DiskFaults faults;
    faults.ReadOnlyFolder(home.Path());
    ABoxOfTheWindowsMakingWaits(TMsgKind::Warning,
                                "The start folder " + home.Path() +
                                    " cannot be written: the configuration and the AIS database will not be saved!");
}

// Whoever quits before the first tick is there to read what waits: it comes before the
// question, once.
TEST_F(StartupFixesTest, QuittingBeforeTheFirstTickShowsTheBoxThatWaitsFirst) {
    const std::string log = home / "logs/15-12-26.log";
    WriteAll(log, std::string(1800, 'x'));
    WriteConfiguration();
    form.FormCreate();
    form.FileExitItemClick();  // and answered No
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{MovedAside(log), "Quit Tarnwick - Are you sure?"}));
    form.SecsTimerTimer();
    EXPECT_EQ(dialogs.Texts(),
              (std::vector<std::string>{MovedAside(log), "Quit Tarnwick - Are you sure?", kFormatError}));
}

// The fixes taken under a released box raise boxes of their own (the disk fills): those are
// shown as they come, with none kept back behind the holder on its way out.
TEST_F(StartupFixesTest, TheBoxesOfAFixTakenUnderTheFormatErrorAreShownToo) {
    WriteConfiguration();
    DiskFaults disk;
    std::vector<ScriptedDialogs::Shown> shown;
    const UnderTheBox under = StartLeavingTheBoxesWaiting(kFormatError, shown, [&] { disk.Full(); });
    ExpectTheInterfaceRanUnderTheBox(under);
    std::vector<std::string> texts;
    for (const auto& box : shown) texts.push_back(box.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{kFormatError, "Error writing Log File!", "Error Writing Text Log"}));
}

// Someone starts the interface by hand: each box is shown as it comes, while the window is
// made.
TEST_F(StartupFixesTest, AManualStartShowsTheBoxOfADamagedFixLogAtOnce) {
    const std::string log = home / "logs/15-12-26.log";
    WriteAll(log, std::string(1800, 'x'));
    WriteConfiguration([] { Store.NmeaAutoStart = "Manual"; });
    form.FormCreate();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{MovedAside(log)});
}
