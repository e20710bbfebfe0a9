// An automatic start runs unattended: a warning about what its chart or route held must not
// keep the fixes from coming until someone answers it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/files.h"
#include "main_form.h"
#include "pty_support.h"
#include "qt_pump.h"
#include "state/config_file.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kFormatError = "Format errors detected in Waypoint database file!";
const std::string kPosition = Signed("$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,12.0,M,47.0,M,,");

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

    void ChartConfigurationErrorWaits(const std::function<void(const std::string& cfg)>& write);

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
    WaitingBoxes boxes;
    InstallDialogService(&boxes);
    bool portOpen = false, timerRunning = false, arrived = false;
    int fixes = -1;
    boxes.WhileShown = [&](const std::string& text) {
        if (text != kFormatError) return;
        portOpen = form.ApdComPort2->Open();
        timerRunning = form.FixTimer->Running();
        arrived = PositionArrives();
        form.FixTimerTimer();
        fixes = Store.FixCount;
    };
    form.FormCreate();
    form.SecsTimerTimer();
    InstallDialogService(&dialogs);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kFormatError});
    EXPECT_TRUE(portOpen);
    EXPECT_TRUE(timerRunning);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(fixes, 1);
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
    WaitingBoxes boxes;
    InstallDialogService(&boxes);
    const std::string error = "Invalid numeric input in " + cfg;
    bool portOpen = false, timerRunning = false, arrived = false;
    double lat = 0;
    boxes.WhileShown = [&](const std::string& text) {
        if (text != error) return;
        portOpen = form.ApdComPort2->Open();
        timerRunning = form.FixTimer->Running();
        arrived = PositionArrives();
        form.FixTimerTimer();
        lat = Store.PresentLat;
    };
    form.FormCreate();
    form.SecsTimerTimer();
    InstallDialogService(&dialogs);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{error});
    EXPECT_EQ(boxes.Messages.at(0).Kind, TMsgKind::Error) << "held, it is still shown as the error it is";
    EXPECT_TRUE(portOpen);
    EXPECT_TRUE(timerRunning);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(lat, 50.5, 1e-9) << "the position taken while the box waits";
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
