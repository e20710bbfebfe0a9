/*
 * Drives TMainForm through start-up and shutdown and checks the global Store and Settings, the
 * views, the timers and the scripted dialogs after each step. The order of calls matters:
 * FormCreate reads the configuration and prepares the form, and the first SecsTimerTimer tick does
 * the once-only work. That work is the about box, loading the chart into the first view, reading
 * the route and opening the NMEA port; later ticks repeat only the regular work. FormCloseQuery
 * and close ask first, then stop the timers and write the default configuration. WaitingDialogs
 * lets FixTimerTimer ticks run while a start-up box is open. The last two tests check TAboutBox
 * alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QStatusTipEvent>
#include <QToolButton>
#include <cmath>
#include <filesystem>

#include "about_box.h"
#include "state/config_file.h"
#include "base/files.h"
#include "main_form.h"
#include "base/numbers.h"
#include "pty_support.h"
#include "qt_pump.h"
#include "qt_text.h"
#include "geo/range_bearing.h"
#include "state/settings.h"
#include "test_support.h"

namespace {

// Two waypoints in the fixed-width route layout, each ending in CR LF. Written as
// routes/needles.rte and named "needles" in a configuration, it gives RouteCount 2, with "Start"
// as RouteWP[1].
const char* kRoute =
    "Start                   19   N 50.00.00000  W001.00.00000\r\n"
    "Needles                 19   N 50.40.00000  W001.35.00000\r\n";

// Each test starts in StartFolderTest's temporary home folder with the sample world chart added,
// so FormCreate always has a chart to fall back on.
class StartupFormTest : public StartFolderTest {
protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        AddSampleChart("world");  // the start folder as it is shipped
    }
    // Expected chart point count, derived from the shipped chart's byte size divided by 12, minus
    // one; a 1212-byte file would give 100. Tests compare it with both the "Total chart points"
    // message and Store.ChartPointCount.
    static int SampleChartPoints() {
        return static_cast<int>(
            std::filesystem::file_size(std::string(WICK_SOURCE_DIR) + "/examples/home/charts/world.cht") / 12 - 1);
    }
    // A configuration file written from the defaults with `change` applied.
    void WriteConfigFile(const std::string& name, const std::function<void()>& change) {
        // HomeDir is set before reading and writing so that both use the test's home folder.
        Store.HomeDir = home.Path();
        // No file of this name is ever written, so Store is filled with what a missing
        // configuration gives; that is the base `change` edits.
        ReadConfig(home / "none.cfg");
        change();
        // ASSERT in a void helper returns only from the helper, so the calling test goes on even
        // if the write failed.
        ASSERT_TRUE(WriteConfig(home / name));
        // Clears what was just written so FormCreate must take these values from the file, not
        // from memory left over.
        ResetStore();
    }
    // Built with the fixture, before SetUp runs, so tests can take its actions, timers and buttons
    // before FormCreate; FormCreate is what reads the configuration.
    TMainForm form;
};

// The start-up boxes wait for the user; what runs meanwhile (the fix timer) is `During`.
class WaitingDialogs : public ScriptedDialogs {
public:
    std::function<void()> During;
    // Records the message first, then runs During inside the same call, so the ticks happen while
    // the box would still be waiting for the user.
    void ShowMessage(TMsgKind kind, const std::string& text) override {
        ScriptedDialogs::ShowMessage(kind, text);
        if (During) During();
    }
    // Returns mrOk whatever the base returned, so every start-up form counts as accepted.
    TModalResult ShowModalForm(const std::string& formName, const std::function<TModalResult()>& show) override {
        ScriptedDialogs::ShowModalForm(formName, show);
        if (During) During();
        return mrOk;
    }
};

// Wraps at midnight and leaves the date alone: 23:59:50 plus 20 gives a total of 86410, so Hour
// 86410/3600 % 24 = 0, Minute 1440 % 60 = 0 and Second 10.
void AddSeconds(TDateTime& t, int seconds) {
    int total = t.Hour * 3600 + t.Minute * 60 + t.Second + seconds;
    t.Hour = total / 3600 % 24;
    t.Minute = total / 60 % 60;
    t.Second = total % 60;
}

}  // namespace

TEST_F(StartupFormTest, WithoutAConfigurationTheDefaultsRunThroughTheFirstTick) {
    form.FormCreate();
    EXPECT_EQ(Store.HomeDir, home.Path());
    EXPECT_EQ(Store.ChartDir, home.Path() + "/charts/");
    EXPECT_EQ(Store.LogDir, home.Path() + "/logs/");
    EXPECT_EQ(Store.ChartName, "world");
    EXPECT_EQ(Store.ComBaudRate, 38400);
    EXPECT_EQ(Store.ConfigName, "");
    ASSERT_TRUE(Store.ChartStore);
    EXPECT_TRUE(IsPenUp((*Store.ChartStore)[1]));
    EXPECT_EQ(Store.PlotWidth, 1920);
    EXPECT_EQ(Store.PlotHeight, 1440);
    EXPECT_DOUBLE_EQ(Store.AreaFactor, (600.0 / 1080) * (600.0 / 1080));
    EXPECT_DOUBLE_EQ(Store.VesselLength, 100);
    EXPECT_DOUBLE_EQ(Store.VesselBeam, 20.0);
    EXPECT_DOUBLE_EQ(Store.LoggedSog, 10.0);
    EXPECT_EQ(Store.PlotSelEnd, 65530);
    EXPECT_EQ(Store.CurrentYear, 2026);
    EXPECT_TRUE(Store.FirstSecsTick);
    EXPECT_TRUE(form.SecsTimer->Running());
    EXPECT_EQ(form.SecsTimer->Interval(), 1000);
    ASSERT_TRUE(form.HelpSystemHook);
    EXPECT_EQ(form.HelpSystemHook->HelpFile(), home.Path() + "/VIRAD6.chm");
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.Trip->text(), "0.00 Nm");
    EXPECT_EQ(form.OpenLogDialog.InitialDir, Store.LogDir);
    EXPECT_EQ(form.Tides->OpenTideDlg.InitialDir, home.Path() + "/tides/");
    EXPECT_TRUE(FileExists(Store.LogDir + Store.SessionLogName + ".txt"));  // the day's logs are open

    // The first tick; it runs the once-only start-up work exactly once.
    form.SecsTimerTimer();
    EXPECT_FALSE(Store.FirstSecsTick);
    EXPECT_DOUBLE_EQ(Store.VesselLength, 0);  // read from the (missing) configuration again
    EXPECT_DOUBLE_EQ(Store.VesselBeam, 0);
    EXPECT_DOUBLE_EQ(Store.TowAlongDeg, -10 * 8.999e-06);
    // The about box is the only modal form shown at start-up.
    EXPECT_EQ(dialogs.ModalForms, std::vector<std::string>{"TAboutBox"});
    // The world chart is loaded into the first view, at the configuration's zoom.
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Total chart points = " + std::to_string(SampleChartPoints())});
    EXPECT_EQ(Store.ChartPointCount, SampleChartPoints());
    ASSERT_EQ(form.ViewCount(), 1);
    TMDIChild* view = form.Views()[0];
    EXPECT_EQ(view->windowTitle(), "world ()");
    EXPECT_DOUBLE_EQ(view->Picture.Zoom, 0.03125);
    EXPECT_EQ(view->Picture.IntZoom, 0);
    EXPECT_TRUE(view->Picture.RouteOn);
    EXPECT_DOUBLE_EQ(Store.PresentLat, -16.780192674);  // the configuration's, not the chart's own

    form.SecsTimerTimer();  // later ticks do only the regular work
    EXPECT_EQ(dialogs.ModalForms.size(), 1u);

    // FormDestroy releases the help hook the form created.
    form.FormDestroy();
    EXPECT_FALSE(form.HelpSystemHook);
}

// The configuration name comes from CommandLineParam with its extension dropped, so "harbour.cfg"
// becomes ConfigName "harbour".
TEST_F(StartupFormTest, ConfigurationNamedOnTheCommandLineWithAutomaticNmea) {
    WriteAll(home / "routes/needles.rte", kRoute);
    WriteConfigFile("harbour.cfg", [&] {
        Store.ChartName = "harbour";
        Store.RouteName = "needles";
        Store.NmeaAutoStart = "Auto";
        Store.DRMode = true;  // ignored with Auto
        Store.FixIntervalMs = 2000;
        Store.CfgTextColourFG = Store.CfgTideColourFG = true;
        Store.ComPortNumber = 5;
    });
    AddSampleChart("harbour");
    // COM5 in the home folder links to the pseudo-terminal's device, so opening port number 5
    // reaches a device that exists.
    PseudoTerminal gps;
    std::filesystem::create_symlink(gps.DevicePath(), home / "COM5");
    // These pointers are taken before FormCreate and are still checked afterwards, so the form
    // must keep these widgets across start-up.
    QAction* nserver = form.Nserver;
    QAction* drMode1 = form.Item("DRMode1");
    TTimer* fixTimer = form.FixTimer;
    QToolButton* nmeaButton = form.NMEAServerOnOff;
    form.CommandLineParam = "harbour.cfg";

    form.FormCreate();
    EXPECT_EQ(Store.ConfigName, "harbour");
    EXPECT_EQ(Store.ChartName, "harbour");
    EXPECT_TRUE(Store.NmeaOpen);
    EXPECT_TRUE(nserver->isChecked());
    EXPECT_EQ(nmeaButton->toolTip(), "Close NMEA iterface");
    // With NmeaAutoStart "Auto", FormCreate clears the DRMode that the file set, and unchecks the
    // menu item to match.
    EXPECT_FALSE(Store.DRMode);
    EXPECT_FALSE(drMode1->isChecked());
    EXPECT_FALSE(fixTimer->Running());  // the port opens with the first tick

    form.SecsTimerTimer();
    EXPECT_EQ(Store.RouteCount, 2);
    EXPECT_EQ(form.WPName->count(), 2);
    EXPECT_TRUE(Settings.TextColourFG);
    EXPECT_FALSE(Settings.TrackColourFG);
    EXPECT_TRUE(Settings.TideColourFG);
    EXPECT_EQ(fixTimer->Interval(), 2000);
    EXPECT_TRUE(fixTimer->Running());
    EXPECT_TRUE(form.ApdComPort2->Open());
    EXPECT_EQ(form.ApdComPort2->ComNumber, 5);
    EXPECT_TRUE(Store.NmeaDataSeen);
    // AIS log playback is disabled once the NMEA interface is open.
    EXPECT_FALSE(form.PlayAISlog->isEnabled());
    EXPECT_EQ(dialogs.ModalForms, std::vector<std::string>{"TAboutBox"});
    EXPECT_TRUE(dialogs.Messages.empty());

    // Quitting stops the timers, closes the interface and writes the default file.
    dialogs.Answers.push_back(true);
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Quit Tarnwick - Are you sure?"});
    EXPECT_TRUE(form.ProgramClosing());  // the AIS view may close now
    EXPECT_FALSE(fixTimer->Running());
    EXPECT_FALSE(form.SecsTimer->Running());
    EXPECT_FALSE(form.ApdComPort2->Open());
    EXPECT_FALSE(nserver->isChecked());
    EXPECT_FALSE(Store.NmeaOpen);
    EXPECT_FALSE(Store.ChartStore);
    ASSERT_TRUE(FileExists(home / "redur.cfg"));
    // The default configuration file is redur.cfg, and its first line holds the active
    // configuration's name.
    EXPECT_EQ(SplitLines(ReadAll(home / "redur.cfg"))[0], "harbour");
}

// The route the configuration names starts its first leg where the configuration puts the
// vessel: a vessel heading straight for the first waypoint is on track.
TEST_F(StartupFormTest, TheConfiguredRouteStartsItsFirstLegAtTheVessel) {
    WriteAll(home / "routes/needles.rte", kRoute);
    WriteConfigFile("redur.cfg", [] {
        Store.ChartName = "harbour";
        Store.RouteName = "needles";
        Store.ViewLat = 49.5;  // written as the position the program starts at
        Store.ViewLong = 1.5;
        Store.AutoLoadChart = false;  // the fix stays on this chart
    });
    AddSampleChart("harbour");
    form.FormCreate();
    form.SecsTimerTimer();
    // ActiveWP 1 means the first leg runs from the configured position to "Start"; a bearing above
    // 1 shows that the leg was computed from 49.5, 1.5.
    ASSERT_EQ(Store.ActiveWP, 1);
    EXPECT_NEAR(Store.PresentLat, 49.5, 1e-9);  // the configuration's position, not the chart's
    EXPECT_GT(Store.LegBearing, 1.0);

    // The first fix halfway along the leg to "Start".
    Store.PresentLat = (49.5 + Store.RouteWP[1].Lat) / 2;
    Store.PresentLong = (1.5 + Store.RouteWP[1].Long) / 2;
    form.ManualFix();
    ASSERT_EQ(Store.FixCount, 1);
    EXPECT_NEAR(Store.XTE, 0.0, 0.01);
    EXPECT_LT(Store.RangeToWP, 40.0);
}

// A vessel that starts on the route's first waypoint has no leg to it: the first leg is the
// one from there to the second waypoint.
TEST_F(StartupFormTest, AVesselStartingOnTheFirstWaypointStartsOnTheLegToTheSecond) {
    WriteAll(home / "routes/needles.rte", kRoute);
    WriteConfigFile("redur.cfg", [] {
        Store.ChartName = "harbour";
        Store.RouteName = "needles";
        Store.ViewLat = 50.0;  // on "Start"
        Store.ViewLong = 1.0;
        Store.AutoLoadChart = false;
    });
    AddSampleChart("harbour");
    form.FormCreate();
    form.SecsTimerTimer();
    // The configured position equals RouteWP[1], so the active waypoint moves on to the second.
    // The leg bearing is then the flat range and bearing from RouteWP[1] to RouteWP[2] at the
    // current CosLat.
    EXPECT_EQ(Store.ActiveWP, 2);
    EXPECT_NEAR(Store.LegBearing, FlatRangeBearing(Store.RouteWP[1], Store.RouteWP[2], Store.CosLat).BearingTrue, 1e-9);
}

// The sample voyage of the README: out of Portsmouth harbour by dead reckoning, every fix on
// its leg, those taken while the start-up boxes wait too, to the anchorage and on past it.
TEST_F(StartupFormTest, TheSampleVoyageLeavesTheHarbourOnTrackAlsoWhileTheBoxesWait) {
    // Copies the whole shipped home folder, including spithead.cfg, over the test's home.
    std::filesystem::copy(std::string(WICK_SOURCE_DIR) + "/examples/home", home.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    WaitingDialogs boxes;
    InstallDialogService(&boxes);
    int ticks = 0, seconds = 0;
    double worstXte = 0;
    std::vector<double> legsWhileWaiting;
    // Each tick advances the test clock by the fix interval in whole seconds (2000 ms gives 2 s)
    // and runs one FixTimerTimer. The worst XTE is recorded only while ActiveWP is within
    // 1..RouteCount, so ticks past the last waypoint do not count.
    const auto tick = [&] {
        const int step = Store.FixIntervalMs / 1000;
        AddSeconds(clock.Time, step);
        seconds += step;
        form.FixTimerTimer();
        ++ticks;
        if (Store.ActiveWP >= 1 && Store.ActiveWP <= Store.RouteCount) worstXte = std::max(worstXte, std::fabs(Store.XTE));
    };
    // Each box shown runs five ticks and then records the leg bearing; the message and the about
    // box give two entries.
    boxes.During = [&] {
        for (int i = 0; i < 5; ++i) tick();
        legsWhileWaiting.push_back(Store.LegBearing);
    };
    form.CommandLineParam = "spithead.cfg";
    form.FormCreate();
    form.SecsTimerTimer();
    // Cleared so that no dialog after start-up runs more ticks.
    boxes.During = nullptr;
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{"Total chart points = " + std::to_string(Store.ChartPointCount)});
    ASSERT_EQ(boxes.ModalForms, std::vector<std::string>{"TAboutBox"});
    ASSERT_EQ(Store.RouteCount, 5);
    const TLatLong start{50.80, 1.11};  // in the harbour, inside its entrance
    const double firstLeg = FlatRangeBearing(start, Store.RouteWP[1], Store.CosLat).BearingTrue;
    // Both recorded bearings equal the first leg from the harbour start, so the vessel had not
    // moved on to another leg while the boxes waited.
    EXPECT_EQ(legsWhileWaiting, (std::vector<double>{firstLeg, firstLeg}));

    ASSERT_EQ(Store.FixIntervalMs, 2000);
    Store.FixIntervalMs = 10000;  // the rest of the way in fewer, longer steps
    while (ticks < 1000 && Store.ActiveWP <= Store.RouteCount) tick();
    EXPECT_EQ(Store.ActiveWP, Store.RouteCount + 1);  // the anchorage reached
    EXPECT_EQ(form.StatusLine->text(), "Select Next Waypoint!");
    EXPECT_LT(worstXte, 0.01);
    // Simulated time in minutes must fall within 37 to 43.
    EXPECT_NEAR(seconds / 60.0, 40, 3);  // at 6 knots
    const double lat = Store.PresentLat, lon = Store.PresentLong;
    tick();
    EXPECT_GT(std::hypot(Store.PresentLat - lat, Store.PresentLong - lon), 0);  // on past the anchorage
    // Puts the fixture's dialog service back, so the local `boxes` is not left installed once it
    // goes out of scope.
    InstallDialogService(&dialogs);
}

TEST_F(StartupFormTest, DeadReckoningWithoutARouteStopsAtTheFirstTick) {
    WriteConfigFile("redur.cfg", [] {
        Store.DRMode = true;
        Store.FixIntervalMs = 3000;
    });
    QAction* drMode1 = form.Item("DRMode1");
    TTimer* fixTimer = form.FixTimer;
    form.FormCreate();
    EXPECT_TRUE(Store.DRMode);
    EXPECT_TRUE(drMode1->isChecked());
    EXPECT_EQ(form.StatusLine->text(), "Dead Reckoning Mode !");
    // The interval is taken from the configuration even though the timer is not running.
    EXPECT_EQ(fixTimer->Interval(), 3000);  // the enabling rule runs it only with a route

    // The first tick finds dead reckoning with no route, so it switches the mode off, unchecks the
    // item, clears the status line and leaves the fix timer stopped.
    form.SecsTimerTimer();
    EXPECT_FALSE(Store.DRMode);
    EXPECT_FALSE(drMode1->isChecked());
    EXPECT_EQ(form.StatusLine->text(), "");
    EXPECT_FALSE(fixTimer->Running());
}

TEST_F(StartupFormTest, AFailedAutomaticOpeningLeavesTheInterfaceSetOpen) {
    WriteConfigFile("redur.cfg", [&] {
        Store.NmeaAutoStart = "Auto";
        Store.ComPortNumber = 2;
    });
    // COM2 links to a path that does not exist, so the automatic opening at the first tick fails.
    std::filesystem::create_symlink(home / "unplugged", home / "COM2");
    form.FormCreate();
    form.SecsTimerTimer();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"COM Port not availible or does not exist! Click OK and try Again"});
    // After the failure the interface is still marked open and the fix timer still runs, although
    // the port itself is closed.
    EXPECT_TRUE(Store.NmeaOpen);
    EXPECT_TRUE(form.Nserver->isChecked());
    EXPECT_TRUE(form.FixTimer->Running());
    EXPECT_FALSE(form.ApdComPort2->Open());

    // Quitting closes the unopened port and clears the navigation panel.
    form.GPSIndicator->setText("GPS 3D");
    dialogs.Answers.push_back(true);
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_FALSE(Store.NmeaOpen);
    EXPECT_EQ(form.GPSIndicator->text(), "");
}

TEST_F(StartupFormTest, QuitAsksFirst) {
    form.FormCreate();
    form.show();
    // close() goes through the close query; a "no" keeps the window, the timer and the chart
    // store, and writes no configuration.
    dialogs.Answers.push_back(false);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.SecsTimer->Running());
    EXPECT_TRUE(Store.ChartStore);
    EXPECT_FALSE(FileExists(home / "redur.cfg"));

    dialogs.Answers.push_back(true);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    // Not editing a chart: nothing is asked about it.
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>(2, "Quit Tarnwick - Are you sure?")));
    EXPECT_TRUE(FileExists(home / "redur.cfg"));
    // The same line count that SaveConfigAs writes.
    EXPECT_EQ(SplitLines(ReadAll(home / "redur.cfg")).size(), 47u);
}

TEST_F(StartupFormTest, QuittingWhileEditingAChartOffersToSaveIt) {
    form.FormCreate();
    form.SecsTimerTimer();  // the world chart in the first view
    dialogs.Messages.clear();
    Store.ChartEditMode = true;
    // Answers are consumed in order: the quit question takes the first, the save-chart question
    // the second.
    dialogs.Answers = {true, false};  // quit; do not save the chart
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Quit Tarnwick - Are you sure?",
                                                         "Save the modified chart before exit ?"}));
    // No file dialog is opened, because the chart is not saved.
    EXPECT_TRUE(dialogs.FileRequests.empty());
    EXPECT_TRUE(FileExists(home / "redur.cfg"));
}

TEST_F(StartupFormTest, HintsGoToTheStatusLine) {
    form.FormCreate();
    // An action's status tip reaches the status line, and an empty QStatusTipEvent clears it
    // again. ApplicationHint shows nothing for "Open Chart|" but shows a hint without the bar
    // whole.
    form.SaveConfigAs1->showStatusText(&form);
    EXPECT_EQ(form.StatusLine->text(), "Save Current Settings");
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(&form, &leave);
    EXPECT_EQ(form.StatusLine->text(), "");
    form.ApplicationHint("Open Chart|");
    EXPECT_EQ(form.StatusLine->text(), "");
    form.ApplicationHint("Chart and layer files");
    EXPECT_EQ(form.StatusLine->text(), "Chart and layer files");
}

TEST_F(StartupFormTest, EveryTickShowsTheClockTheRouteListAndTheTextLogButton) {
    // The text log button's two looks are loaded from these bitmaps in the home folder.
    for (const char* bmp : {"TLG.bmp", "TLG2.bmp"})
        std::filesystem::copy_file(std::string(WICK_SOURCE_DIR) + "/examples/home/" + bmp, home / bmp);
    QLabel* timePanel = form.TimePanel;
    QAction* button = form.Item("TxtLogOnOff");
    ASSERT_TRUE(button && button->isCheckable());
    form.FormCreate();
    form.SecsTimerTimer();  // the first tick
    // Three route names of 28 characters each ('A', 'B', 'C' and then spaces); the list shows them
    // cut to 24.
    for (int i = 1; i <= 3; ++i) Store.RouteWPName[i] = std::string(1, char('A' + i - 1)) + std::string(27, ' ');
    Store.RouteCount = 3;
    Store.RouteChanged = true;
    // With KeepActiveWP false, the tick that rebuilds the list sets ActiveWP to 3, the last of
    // three, and selects index 2.
    Store.KeepActiveWP = false;
    Store.TextLogOn = false;  // the button goes down and blinks

    form.SecsTimerTimer();
    EXPECT_TRUE(timePanel->text().startsWith("10:30")) << FromQt(timePanel->text());
    EXPECT_FALSE(Store.RouteChanged);
    EXPECT_EQ(form.WPName->count(), 3);
    EXPECT_EQ(form.WPName->itemText(0).size(), 24);
    EXPECT_EQ(Store.ActiveWP, 3);
    EXPECT_EQ(form.WPName->currentIndex(), 2);
    EXPECT_TRUE(form.SaveBtn->isEnabled());
    // Samples one pixel of the button's icon at 20x20. Between two ticks the blink phase flips,
    // the pixel changes, and one of the two looks is black there.
    auto ink = [&] { return button->icon().pixmap(20, 20).toImage().pixelColor(6, 6); };
    const bool phase = Store.TextLogBlink;
    const QColor first = ink();
    form.SecsTimerTimer();
    EXPECT_NE(Store.TextLogBlink, phase);
    EXPECT_NE(ink(), first);
    EXPECT_TRUE(ink() == QColor(Qt::black) || first == QColor(Qt::black));

    Store.RouteChanged = true;
    // With KeepActiveWP true, ActiveWP 2 survives the rebuild and the list selects index ActiveWP
    // - 1 = 1.
    Store.KeepActiveWP = true;
    Store.ActiveWP = 2;
    form.SecsTimerTimer();
    EXPECT_EQ(Store.ActiveWP, 2);
    EXPECT_EQ(form.WPName->currentIndex(), 1);
}

TEST_F(StartupFormTest, OpenConfig) {
    WriteAll(home / "routes/needles.rte", kRoute);
    WriteConfigFile("harbour.cfg", [] {
        Store.ChartName = "harbour";
        Store.RouteName = "needles";
        Store.AntennaAlongDeg = 0.001;
        Store.TowDistC = 20;
        Store.ViewLat = 50.79;
        Store.ViewLong = 1.11;
        Store.ViewScale = 8;
    });
    WriteConfigFile("lost.cfg", [] { Store.ChartName = "lost"; });
    AddSampleChart("harbour");
    // The harbour chart's own configuration holds four lines; its first is the chart reference
    // latitude, 50.8.
    WriteAll(home / "charts/harbour.cfg", FormatReal23(50.8) + "\r\n" + FormatReal23(1.1) + "\r\n" +
                                              FormatReal23(4) + "\r\n0\r\n");
    form.FormCreate();
    form.SecsTimerTimer();  // the world chart in the first view
    dialogs.Messages.clear();

    // While the NMEA interface is open, Config1Click only shows a refusal and opens no file
    // dialog.
    Store.NmeaOpen = true;
    form.Config1Click();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{
        "You cannot load a config file while logging in progress or a Chart Portfolio is open!"});
    EXPECT_TRUE(dialogs.FileRequests.empty());

    Store.NmeaOpen = false;
    // A nullopt answer cancels the open dialog, so the chart stays "world".
    dialogs.Files.push_back(std::nullopt);
    form.Config1Click();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    const TFileDialogRequest& r = dialogs.FileRequests[0];
    EXPECT_FALSE(r.Save);
    EXPECT_EQ(r.Title, "Open Config File");
    EXPECT_EQ(r.Filter, "Twik Config Files (*.cfg)|*.cfg");
    EXPECT_EQ(r.DefaultExt, "cfg");
    EXPECT_EQ(r.InitialDir, home.Path());
    EXPECT_EQ(Store.ChartName, "world");  // cancelled
    dialogs.Messages.clear();

    // The chart it names is loaded as the nearest chart, at the configuration's view.
    dialogs.Files.push_back(home / "harbour.cfg");
    form.Config1Click();
    EXPECT_TRUE(dialogs.Messages.empty()) << dialogs.Texts()[0];
    EXPECT_EQ(Store.ConfigName, "harbour");
    EXPECT_EQ(Store.RouteCount, 2);
    EXPECT_GT(Store.LegBearing, 0.0);  // the first leg starts at the configured position
    EXPECT_DOUBLE_EQ(Store.LegBearing, Store.BearingToWPTrue);
    // TowAlongDeg is AntennaAlongDeg minus TowDistC times the same factor as in the first test:
    // 0.001 - 20 * 8.999e-06.
    EXPECT_DOUBLE_EQ(Store.TowAlongDeg, 0.001 - 20 * 8.999e-06);
    EXPECT_EQ(Store.ChartName, "harbour");
    EXPECT_DOUBLE_EQ(Store.ChartRefLat, 50.8);
    EXPECT_DOUBLE_EQ(Store.PresentLat, 50.79);
    EXPECT_DOUBLE_EQ(Store.ChartScale, 8);
    TMDIChild* view = form.Views()[0];
    EXPECT_EQ(view->windowTitle(), "harbour. (harbour)");
    EXPECT_DOUBLE_EQ(view->Picture.CursorLat, 50.79);
    EXPECT_DOUBLE_EQ(view->Picture.CursorLong, 1.11);
    EXPECT_DOUBLE_EQ(view->Picture.Zoom, 8);

    // A chart without a configuration file: the settings hold, the chart and views stay.
    dialogs.Messages.clear();
    dialogs.Files.push_back(home / "lost.cfg");
    form.Config1Click();
    // The chosen configuration names "lost", which has no chart configuration file. ChartName and
    // ConfigName still change, but the view keeps the harbour chart and its title.
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Chart Config File Missing!"});
    EXPECT_EQ(Store.ChartName, "lost");
    EXPECT_EQ(Store.ConfigName, "lost");
    EXPECT_EQ(view->windowTitle(), "harbour. (harbour)");
}

TEST_F(StartupFormTest, AReadOnlyStartFolderIsReportedAtStart) {
    {
        // The faults last only for this block, so the folder is read-only during FormCreate alone.
        DiskFaults faults;
        faults.ReadOnlyFolder(home.Path());
        form.FormCreate();
    }
    ASSERT_FALSE(dialogs.Messages.empty());
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "The start folder " + home.Path() +
                                            " cannot be written: the configuration and the AIS database will not be saved!");
}

TEST_F(StartupFormTest, StartUpRemovesWhatASaveKilledHalfwayLeft) {
    // A temporary save file carries the saving process's id; one named with an ended process's id
    // is deleted by FormCreate.
    const std::string left = home / (".redur.cfg.tmp" + std::to_string(EndedProcessId()));
    WriteAll(left, "half a configura");
    // A save going on in a process that is alive (this one) is left to it.
    const std::string saving = home / (".trip.cfg.tmp" + std::to_string(::getpid()));
    WriteAll(saving, "half a trip");
    form.FormCreate();
    EXPECT_FALSE(PathExists(left));
    EXPECT_EQ(ReadAll(saving), "half a trip");
}

TEST_F(StartupFormTest, AMissingConfiguredChartEndsTheProgram) {
    WriteConfigFile("redur.cfg", [] { Store.ChartName = "lost"; });
    form.FormCreate();
    // The first tick finds the configured chart missing. It sets ProgramHalted, moves redur.cfg to
    // redur.cfg.bak, shows the quitting message and skips the about box, leaving no views open.
    form.SecsTimerTimer();
    EXPECT_TRUE(form.ProgramHalted);
    EXPECT_FALSE(FileExists(home / "redur.cfg"));
    EXPECT_TRUE(FileExists(home / "redur.cfg.bak"));
    EXPECT_EQ(dialogs.Texts().back(), "Quitting TW Zizuru Now... When you restart you will see the World chart. "
                                      "The configuration was moved to " + home / "redur.cfg.bak.");
    EXPECT_TRUE(dialogs.ModalForms.empty());  // no about box on the way out
    EXPECT_EQ(form.ViewCount(), 0);
    // Closing now neither asks nor writes the configuration.
    dialogs.Messages.clear();
    // Once halted, close neither asks nor writes the configuration.
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_FALSE(FileExists(home / "redur.cfg"));
}

TEST_F(StartupFormTest, SaveConfigAsRenamesTheViews) {
    form.FormCreate();
    form.CreateChartView("solent");
    Store.ChartName = "solent";
    dialogs.Files.push_back(home / "trip.cfg");
    form.SaveConfigAs1Click();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.FileRequests[0].Save);
    EXPECT_EQ(dialogs.FileRequests[0].Title, "Save Config As");
    EXPECT_EQ(dialogs.FileRequests[0].InitialDir, home.Path());
    EXPECT_EQ(SplitLines(ReadAll(home / "trip.cfg")).size(), 47u);
    EXPECT_EQ(Store.ConfigName, "trip");
    // The view title shows the chart name and then, in brackets, the configuration name taken from
    // the saved file's name without its extension.
    EXPECT_EQ(form.Views()[0]->windowTitle(), "solent (trip)");
}

TEST(AboutBox, ShowsItsTextsAndClosesItselfAfterFiveSeconds) {
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About TW AIS Ondrel");
    EXPECT_EQ(box.ProductName->text(), "Tarnwick  AIS");
    EXPECT_EQ(box.Version->text(), "Zizuru Version 6.02 March 2015");
    EXPECT_EQ(box.ProgramIcon->size(), QSize(41, 41));
    EXPECT_TRUE(box.OKButton->isDefault());
    // The five-second timer starts only when the box is shown; Timer1Timer hides it with Accepted
    // and stops the timer.
    EXPECT_EQ(box.Timer1->Interval(), 5000);
    EXPECT_FALSE(box.Timer1->Running());

    box.show();
    EXPECT_TRUE(box.Timer1->Running());
    box.Timer1Timer();
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.Timer1->Running());
    EXPECT_EQ(box.result(), QDialog::Accepted);

    box.show();  // shown again: another 5 seconds
    EXPECT_TRUE(box.Timer1->Running());
    box.OKButton->click();
    EXPECT_FALSE(box.isVisible());

    // Closed with Esc while counting, and shown again: 5 seconds from the new showing.
    box.show();
    // Waits at least 20 ms of real time with events pumped, so the countdown is partly used before
    // Esc (reject) closes the box.
    QElapsedTimer counting;
    counting.start();
    ASSERT_TRUE(PumpUntil([&] { return counting.elapsed() >= 20; }));
    box.reject();
    QElapsedTimer sinceShown;
    sinceShown.start();
    box.show();
    // The remaining time is at least 5000 minus the time since the new showing, less 1 ms, so the
    // countdown restarted rather than going on from where it stopped.
    const int remaining = box.Timer1->RemainingMs();
    EXPECT_GE(remaining, 5000 - sinceShown.elapsed() - 1);
    box.OKButton->click();
}

TEST(AboutBox, StandsCentredOnTheScreen) {
    SetScreenSize({1600, 900});
    QWidget owner;  // a dialog would stand over its owner
    owner.setGeometry(0, 0, 400, 300);
    owner.show();
    TAboutBox box(&owner);
    box.show();
    // The box centres on the 1600x900 screen at (800, 450), not on its 400x300 owner, whose centre
    // is (200, 150).
    EXPECT_NEAR(box.geometry().center().x(), 800, 1);
    EXPECT_NEAR(box.geometry().center().y(), 450, 1);
    box.OKButton->click();
    // Restores the screen size for the tests that follow.
    SetScreenSize({});
}
