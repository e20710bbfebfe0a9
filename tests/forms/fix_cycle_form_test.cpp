#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chart_fixtures.h"
#include "clip_output_double.h"
#include "state/config_file.h"
#include "base/file_names.h"
#include "base/files.h"
#include "main_form.h"
#include "base/numbers.h"
#include "port_clock.h"
#include "pty_support.h"
#include "qt_colours.h"
#include "qt_pump.h"
#include "qt_text.h"
#include "state/settings.h"
#include "state/store.h"
#include "nmea/templates.h"
#include "test_support.h"
#include "logs/text_log.h"
#include "nav/track.h"

namespace fs = std::filesystem;

namespace {

// A leg due north along 1 degree west; at 60 degrees north a degree of longitude is half
// a degree of latitude.
const char* kRoute =
    "Start                   19   N 59.54.00000  W001.00.00000\r\n"
    "North Cardinal          19   N 60.06.00000  W001.00.00000\r\n";

std::string WithChecksum(const std::string& body) { return body + NmeaChecksum(body, 2) + "\r\n"; }

// A GGA fix at 60 degrees and `minutesNorth` minutes, 0.99 degrees west.
std::string Gga(const std::string& time, int minutesNorth) {
    return WithChecksum("$GPGGA," + time + ",60" + ZeroFill(FormatInt(minutesNorth, 2)) +
                        ".000,N,00059.400,W,1,08,1.0,,M,,M,,");
}

// The sentences of one kind in what the port received, in order.
std::vector<std::string> SentencesOf(const std::string& received, const std::string& tag) {
    std::vector<std::string> found;
    for (const std::string& line : SplitLines(received))
        if (line.rfind(tag, 0) == 0) found.push_back(line + "\r\n");
    return found;
}

// Waits until every running timer trigger of the port has looked at the port's clock once:
// after the test clock has moved, a trigger that was due has then fired, so that what did
// not happen is seen not to have happened. The port's own handler runs first.
void LetPortTriggersLook(TApdComPort& port) {
    struct Watched {
        QPointer<QTimer> timer;
        std::shared_ptr<bool> woke;
    };
    std::vector<Watched> watched;
    std::vector<QMetaObject::Connection> connections;
    for (QTimer* t : port.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (!t->isActive()) continue;
        auto woke = std::make_shared<bool>(false);
        connections.push_back(QObject::connect(t, &QTimer::timeout, [woke] { *woke = true; }));
        watched.push_back({t, woke});
    }
    EXPECT_TRUE(PumpUntil([&] {
        for (const Watched& w : watched)
            if (!*w.woke && w.timer && w.timer->isActive()) return false;
        return true;
    }));
    for (const auto& c : connections) QObject::disconnect(c);
}

class FixCycleFormTest : public StartFolderTest {
protected:
    FixCycleFormTest() : StartFolderTest({1024, 768}) {}
    void SetUp() override {
        StartFolderTest::SetUp();
        WriteAll(home / "charts/harbour.cht", ChartFileOf(3, 60.0));
        WriteAll(home / "charts/harbour.cfg", FormatReal23(60.0) + "\r\n" + FormatReal23(1.0) + "\r\n" +
                                                  FormatReal23(0.04) + "\r\n0\r\n" + FormatReal23(0) + "\r\n" +
                                                  FormatReal23(0) + "\r\n");
        WriteAll(home / "routes/leg.rte", kRoute);
    }
    void TearDown() override {
        form.reset();
        StartFolderTest::TearDown();
    }
    // redur.cfg from the defaults with `change` applied.
    void WriteConfigFile(const std::function<void()>& change) {
        Store.HomeDir = home.Path();
        ReadConfig(home / "none.cfg");
        Store.ChartName = "harbour";
        Store.RouteName = "leg";
        Store.ViewLat = 60.0;
        Store.ViewLong = 1.0;
        Store.ViewScale = 0.04;
        change();
        ASSERT_TRUE(WriteConfig(home / "redur.cfg"));
        ResetStore();
    }
    // The program as it starts: the window, its creation (which opens the day's logs), the
    // first seconds tick and the chart's view (loaded here while the tick does not).
    void Start() {
        form = std::make_unique<TMainForm>();
        form->FormCreate();
        form->SecsTimerTimer();
        if (form->ViewCount() == 0) {
            form->OpenChtDialog.ChartNamed(home / "charts/harbour.cht");
            ASSERT_TRUE(form->LoadChartFile());
        }
        ASSERT_EQ(Store.RouteCount, 2);
    }
    void ChooseWaypoint(int index) {
        form->WPName->setCurrentIndex(index);
        form->WPNameChange();
    }
    // Started with the GPS on port 1, a fix every `fixIntervalMs`, and the leg due north from
    // the chart's centre active.
    void StartOnThePort(const PseudoTerminal& gps, int fixIntervalMs = 100) {
        fs::create_symlink(gps.DevicePath(), home / "COM1");
        WriteConfigFile([fixIntervalMs] {
            Store.NmeaAutoStart = "Auto";
            Store.ComPortNumber = 1;
            Store.ComBaudRate = 4800;
            Store.FixIntervalMs = fixIntervalMs;
            Store.AutoLoadChart = false;
        });
        Start();
        ASSERT_TRUE(form->ApdComPort2->Open());
        ASSERT_TRUE(form->FixTimer->Running());
        ASSERT_NEAR(Store.CosLat, 0.5, 1e-12);
        ChooseWaypoint(1);
        ASSERT_NEAR(Store.LegBearing, 0.0, 1e-6);
    }
    // Started on the port with the fix ticks given by hand and the port's triggers counting
    // on the test's clock; AIS processing off, as the marker lines of SendRouted only show how
    // far the port has read.
    void StartOnThePortClock(const PseudoTerminal& gps, PortTestClock& portClock) {
        ASSERT_NO_FATAL_FAILURE(StartOnThePort(gps, 600000));
        Settings.ProcAis = false;
        portClock.Drive(*form->ApdComPort2);
    }
    std::string Text(const char* name) const { return FromQt(form->Control(name)->property("text").toString()); }
    // Sends lines and then a marker, and waits until the marker is routed: by then so are the
    // lines. Only the markers should be AIS lines, and AIS processing off.
    void SendRouted(PseudoTerminal& gps, const std::string& lines) {
        const std::string mark = Signed("!AIVDM,mark" + std::to_string(++marks_));
        gps.Send(lines + mark + "\r\n");
        ASSERT_TRUE(PumpUntil([&] { return Store.AISInputLine == mark; })) << lines;
    }

    std::unique_ptr<TMainForm> form;

private:
    int marks_ = 0;
};

}  // namespace

TEST_F(FixCycleFormTest, GpsFixesOnThePortSteerTheAutopilotAndFillTheLogs) {
    PseudoTerminal gps;
    // The fix timer runs, but its ticks are given here, one for each fix: a tick of its own
    // could take a fix twice and write sentences after the last fix's.
    ASSERT_NO_FATAL_FAILURE(StartOnThePort(gps, 600000));

    // Three fixes, 0.01 degrees east of the leg (0.3 miles at this latitude), moving north;
    // each is taken once it is the pending position line.
    const char* times[] = {"120000", "120100", "120200"};
    for (int i = 0; i < 3; ++i) {
        const std::string line = Gga(times[i], i);
        gps.Send(line);
        ASSERT_TRUE(PumpUntil([&] { return Store.NmeaInputLine + "\r\n" == line; })) << times[i];
        form->FixTimerTimer();
        ASSERT_EQ(Store.GpsTimeText, times[i]);
    }
    std::string received;
    ASSERT_TRUE(PumpUntil([&] {
        received += gps.Received();
        return SentencesOf(received, "$ECAPB").size() >= 2;
    }));

    // From the last fix, 4.8 miles short: bearing 356.4, 0.30 miles right of the leg, so
    // steer left; no tidal atlas, so the heading to steer is the bearing.
    const auto xte = SentencesOf(received, "$ECXTE");
    const auto apb = SentencesOf(received, "$ECAPB");
    // A leg is navigated from the track's second fix on: the sentences of the second and third.
    EXPECT_EQ(xte.size(), 2u);
    EXPECT_EQ(apb.size(), 2u);
    EXPECT_EQ(xte.back(), WithChecksum("$ECXTE,A,A,0.30,L,N,A"));
    EXPECT_EQ(apb.back(), WithChecksum("$ECAPB,A,A,0.30,L,N,,,,,NORTH,356,T,356,T,A"));
    EXPECT_EQ(apb.front(), WithChecksum("$ECAPB,A,A,0.30,L,N,,,,,NORTH,357,T,357,T,A"));

    EXPECT_EQ(Text("BearingToWP"), "356\xB0T");
    EXPECT_EQ(form->XTerror->Progress(), -30);
    EXPECT_EQ(form->XTerror->BackColor(), clRed);
    EXPECT_EQ(Text("XTEScale"), "x 0.1 NM");
    EXPECT_EQ(form->WPName->currentIndex(), 1);

    // The day's fix log holds the track; the text log has a line for every fix.
    ASSERT_EQ(Store.FixCount, 3);
    form->FixTimer->SetEnabled(false);
    Store.FixCount = 0;
    ASSERT_TRUE(LoadFixLog(home / "logs/15-12-26.log"));
    EXPECT_EQ(Store.FixCount, 3);
    EXPECT_NEAR(FixPosition(Store.FixCount).Lat, 60.0 + 2 / 60.0, 1e-9);
    EXPECT_NEAR(FixPosition(Store.FixCount).Long, 0.99, 1e-9);
    const std::string log = ReadAll(home / "logs/15-12-26.txt");
    EXPECT_EQ(SummariseTextLog(log).DataLines, Store.FixNumber);
    EXPECT_EQ(Store.FixNumber, 3);
    EXPECT_NE(log.find(",120200,"), std::string::npos);
    EXPECT_TRUE(dialogs.Messages.empty()) << dialogs.Messages.front().Text;
}

// Every cycle recomputes the menu enabling, which sets the fix timer enabled again, and so
// do a view's activation and its re-centring: none of that may move the next tick. The
// ticks are given here; the timer's own count, started with the interface, is read against
// a clock started after it: what is left of it is at most the interval less what passed.
TEST_F(FixCycleFormTest, TheFixTimerKeepsItsBeatThroughTheCycles) {
    PseudoTerminal gps;
    constexpr int kInterval = 600000;
    ASSERT_NO_FATAL_FAILURE(StartOnThePort(gps, kInterval));
    QElapsedTimer sinceStart;
    sinceStart.start();
    const std::string line = Gga("120000", 0);
    gps.Send(line);
    ASSERT_TRUE(PumpUntil([&] { return Store.NmeaInputLine + "\r\n" == line; }));
    QMdiSubWindow* view = form->MdiArea->subWindowList().first();
    for (int tick = 1; tick <= 50; ++tick) {
        form->FixTimerTimer();
        ASSERT_EQ(Store.FixCount, tick);
        form->MdiArea->setActiveSubWindow(nullptr);
        form->MdiArea->setActiveSubWindow(view);
        form->Views().first()->CentreButton1->click();
    }
    ASSERT_TRUE(PumpUntil([&] { return sinceStart.elapsed() >= 20; }));
    const qint64 passed = sinceStart.elapsed();
    EXPECT_LE(form->FixTimer->RemainingMs(), kInterval - passed + 1);
    EXPECT_TRUE(form->FixTimer->Running());
}

TEST_F(FixCycleFormTest, ACorruptedFixBetweenGoodOnesNeverReachesTheAutopilot) {
    PseudoTerminal gps;
    ASSERT_NO_FATAL_FAILURE(StartOnThePort(gps));
    Settings.ProcAis = false;  // the marker lines below only show how far the port has read

    // Sends lines and then a marker; once the marker is routed, so are the lines, and the
    // fix ticks that follow parse whatever they left pending.
    std::string received;
    auto send = [&](const std::string& lines, int ticks) {
        ASSERT_NO_FATAL_FAILURE(SendRouted(gps, lines));
        const int fixes = Store.FixCount;
        ASSERT_TRUE(PumpUntil([&] {
            received += gps.Received();
            return Store.FixCount >= fixes + ticks;
        }));
    };
    // One digit of the longitude changed on the line (0.99 to 8.99 degrees west), the
    // receiver's checksum as sent: taken, it would put the vessel 240 miles off the leg.
    std::string corrupted = Gga("120100", 1);
    corrupted.replace(corrupted.find("00059.400"), 9, "00859.400");
    send(Gga("120000", 0), 2);
    send(corrupted, 3);
    send(Gga("120200", 2), 2);
    form->FixTimer->SetEnabled(false);

    // Only the good fixes steer: 0.30 miles right of the leg, bearing 357 from the first
    // fix and 356 from the last.
    const auto xte = SentencesOf(received, "$ECXTE");
    const auto apb = SentencesOf(received, "$ECAPB");
    ASSERT_FALSE(xte.empty());
    EXPECT_EQ(std::set<std::string>(xte.begin(), xte.end()), std::set<std::string>{WithChecksum("$ECXTE,A,A,0.30,L,N,A")});
    EXPECT_EQ(std::set<std::string>(apb.begin(), apb.end()),
              (std::set<std::string>{WithChecksum("$ECAPB,A,A,0.30,L,N,,,,,NORTH,357,T,357,T,A"),
                                     WithChecksum("$ECAPB,A,A,0.30,L,N,,,,,NORTH,356,T,356,T,A")}));
    EXPECT_EQ(apb.back(), WithChecksum("$ECAPB,A,A,0.30,L,N,,,,,NORTH,356,T,356,T,A"));

    // Nor does it enter the track or the day's logs.
    const int fixes = Store.FixCount;
    Store.FixCount = 0;
    ASSERT_TRUE(LoadFixLog(home / "logs/15-12-26.log"));
    ASSERT_EQ(Store.FixCount, fixes);
    for (int i = 1; i <= fixes; ++i) EXPECT_NEAR(FixPosition(i).Long, 0.99, 1e-9) << i;
    const std::string log = ReadAll(home / "logs/15-12-26.txt");
    EXPECT_EQ(log.find(",120100,"), std::string::npos);
    EXPECT_NE(log.find(",120200,"), std::string::npos);
}

// A receiver that talks on while no position sentence is taken: its last position must not
// be fixed and steered on for ever. Each case sends, in place of the position, lines that
// are not taken, with other sentences that are whole.
struct StaleCase {
    const char* name;
    std::string (*lines)(const std::string& time, int minutesNorth);
};
void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }
class StalePositionTest : public FixCycleFormTest, public testing::WithParamInterface<StaleCase> {};

TEST_P(StalePositionTest, TheLastPositionIsFixedForFifteenSecondsAndNoLonger) {
    PseudoTerminal gps;
    PortTestClock portClock;
    ASSERT_NO_FATAL_FAILURE(StartOnThePortClock(gps, portClock));
    std::string received;
    // One fix tick once the lines are routed.
    auto sendAndTick = [&](const std::string& lines) {
        ASSERT_NO_FATAL_FAILURE(SendRouted(gps, lines));
        form->FixTimerTimer();
    };
    auto apbCount = [&] { return SentencesOf(received += gps.Received(), "$ECAPB").size(); };

    sendAndTick(Gga("120000", 0));
    sendAndTick(Gga("120100", 1));
    ASSERT_EQ(Store.FixCount, 2);
    // Within 15 s of the last position taken, the pending line is fixed at every tick.
    const char* times[] = {"120200", "120300", "120400"};
    for (int i = 0; i < 2; ++i) {
        portClock.Pass(100);
        sendAndTick(GetParam().lines(times[i], 2 + i));
        EXPECT_EQ(Store.GpsTimeText, "120100") << i;
    }
    ASSERT_EQ(Store.FixCount, 4);
    // A leg is navigated from the second fix on: one APB for each fix after the first.
    ASSERT_TRUE(PumpUntil([&] { return apbCount() == 3; }));

    // 300 ticks after the last position taken, the lines still coming: the line is dropped,
    // and that is no silence of the receiver.
    portClock.Pass(100);
    ASSERT_TRUE(PumpUntil([&] { return Store.NmeaInputLine.empty(); }));
    EXPECT_NE(Text("StatusLine"), "No NMEA data on COM1");
    EXPECT_TRUE(dialogs.Sounds.empty());
    for (int i = 0; i < 2; ++i) {
        sendAndTick(GetParam().lines(times[2], 4));
        EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Asterisk}) << i;
        dialogs.Sounds.clear();
        EXPECT_EQ(Text("StatusLine"), "No Position Data!");
        EXPECT_EQ(FontColorOf(form->GPSIndicator), clRed);
    }
    EXPECT_EQ(Store.FixCount, 4);

    // A position taken brings the fixes back, and the autopilot's sentences with them; none
    // was sent in between.
    sendAndTick(Gga("120500", 5));
    EXPECT_EQ(Store.FixCount, 5);
    EXPECT_EQ(Store.GpsTimeText, "120500");
    ASSERT_TRUE(PumpUntil([&] { return apbCount() >= 4; }));
    EXPECT_EQ(apbCount(), 4u);
    EXPECT_EQ(SentencesOf(received, "$ECXTE").size(), 4u);
    EXPECT_TRUE(dialogs.Messages.empty()) << dialogs.Messages.front().Text;
}

// Every position damaged on the line (its checksum spoilt) while shorter sentences pass.
std::string DamagedPositions(const std::string& time, int minutesNorth) {
    std::string gga = Gga(time, minutesNorth);
    gga[gga.size() - 3] = gga[gga.size() - 3] == '0' ? '1' : '0';
    return gga + WithChecksum("$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1") +
           WithChecksum("$GPGSV,1,1,04,04,40,083,46,05,17,308,41,09,07,244,45,12,36,063,44");
}
// A receiver that moves to the GN talker once it uses a second system.
std::string OtherTalker(const std::string& time, int minutesNorth) {
    const std::string gga = Gga(time, minutesNorth);
    return WithChecksum("$GN" + gga.substr(3, gga.find('*') - 3));
}

TEST_P(StalePositionTest, AfterTheInterfaceIsOpenedAgainTheLastPositionGoesAfterFifteenSeconds) {
    PseudoTerminal gps;
    PortTestClock portClock;
    ASSERT_NO_FATAL_FAILURE(StartOnThePortClock(gps, portClock));
    ASSERT_NO_FATAL_FAILURE(SendRouted(gps, Gga("120000", 0)));
    form->FixTimerTimer();

    // The user's way back after a receiver was unplugged: close the interface, open it again.
    dialogs.Answers = {true};
    form->NMEAServerOnOffClick();
    ASSERT_FALSE(Store.NmeaOpen);
    form->NMEAServerOnOffClick();
    ASSERT_TRUE(Store.NmeaOpen);
    ASSERT_TRUE(form->ApdComPort2->Open());

    // The receiver talks on, with no position taken: the one from before is fixed for 15 s
    // after the opening, then dropped though the lines still come.
    const char* times[] = {"120100", "120200"};
    for (int i = 0; i < 2; ++i) {
        portClock.Pass(100);
        ASSERT_NO_FATAL_FAILURE(SendRouted(gps, GetParam().lines(times[i], 1 + i)));
        form->FixTimerTimer();
        EXPECT_EQ(Store.GpsTimeText, "120000") << i;
    }
    ASSERT_EQ(Store.FixCount, 3);
    portClock.Pass(100);
    ASSERT_TRUE(PumpUntil([&] { return Store.NmeaInputLine.empty(); }));
    EXPECT_NE(Text("StatusLine"), "No NMEA data on COM1");
    dialogs.Sounds.clear();
    form->FixTimerTimer();
    EXPECT_EQ(Text("StatusLine"), "No Position Data!");
    EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Asterisk});
    EXPECT_EQ(Store.FixCount, 3);
}

INSTANTIATE_TEST_SUITE_P(LinesNotTaken, StalePositionTest,
                         testing::Values(StaleCase{"DamagedPositions", DamagedPositions},
                                         StaleCase{"OtherTalker", OtherTalker}),
                         [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

// A receiver that sends its position only every 12 s, and nothing between: each position
// is fixed at every tick until the next one comes.
TEST_F(FixCycleFormTest, PositionsTwelveSecondsApartAreFixedAtEveryTickBetween) {
    PseudoTerminal gps;
    PortTestClock portClock;
    ASSERT_NO_FATAL_FAILURE(StartOnThePortClock(gps, portClock));
    constexpr int kSecond = 18;  // the port's ticks, 18.2 a second
    const char* times[] = {"120000", "120012", "120024"};
    for (int p = 0; p < 3; ++p) {
        ASSERT_NO_FATAL_FAILURE(SendRouted(gps, Gga(times[p], p)));
        if (p == 2) break;
        for (int second = 1; second <= 12; ++second) {
            portClock.Pass(kSecond);
            ASSERT_NO_FATAL_FAILURE(LetPortTriggersLook(*form->ApdComPort2));
            form->FixTimerTimer();
            ASSERT_EQ(Store.GpsTimeText, times[p]) << times[p] << " + " << second << " s";
            ASSERT_NE(Text("StatusLine"), "No Position Data!") << times[p] << " + " << second << " s";
        }
    }
    form->FixTimerTimer();
    EXPECT_EQ(Store.GpsTimeText, times[2]);
    EXPECT_EQ(Store.FixCount, 25);
    EXPECT_TRUE(dialogs.Sounds.empty());
}

// A position gone stale while the receiver talks on, and then the receiver falls silent:
// the silence is still reported, and with its beep, once.
TEST_F(FixCycleFormTest, SilenceAfterAStalePositionIsReportedWithItsBeep) {
    PseudoTerminal gps;
    PortTestClock portClock;
    ASSERT_NO_FATAL_FAILURE(StartOnThePortClock(gps, portClock));
    const std::string satellites = WithChecksum("$GPGSV,1,1,04,04,40,083,46,05,17,308,41,09,07,244,45,12,36,063,44");
    ASSERT_NO_FATAL_FAILURE(SendRouted(gps, Gga("120000", 0)));
    for (int i = 0; i < 2; ++i) {
        portClock.Pass(100);
        ASSERT_NO_FATAL_FAILURE(SendRouted(gps, satellites));
    }
    portClock.Pass(100);
    ASSERT_TRUE(PumpUntil([&] { return Store.NmeaInputLine.empty(); }));
    ASSERT_TRUE(dialogs.Sounds.empty());

    // 273 ticks after the last line: the silence, with the warning beep; 182 later the
    // message again, without one.
    portClock.Pass(173);
    ASSERT_TRUE(PumpUntil([&] { return Text("StatusLine") == "No NMEA data on COM1"; }));
    EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Exclamation});
    form->StatusLine->clear();
    portClock.Pass(182);
    ASSERT_TRUE(PumpUntil([&] { return Text("StatusLine") == "No NMEA data on COM1"; }));
    EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Exclamation});
}

TEST_F(FixCycleFormTest, DeadReckoningRunsTheRouteToItsEndWithoutAPort) {
    WriteConfigFile([] {
        Store.DRMode = true;
        Store.FixIntervalMs = 20;
        Store.HullSpeedKn = 18000;  // a tenth of a mile each tick
        Store.AutoLoadChart = false;
    });
    Start();
    Settings.WPVoice = true;
    ChooseWaypoint(0);
    ASSERT_TRUE(Store.DRMode);
    ASSERT_TRUE(form->FixTimer->Running());

    // 6 miles to the first waypoint, then 12 to the second; the route then ends.
    ASSERT_TRUE(PumpUntil([&] { return Store.ActiveWP == 3; }, 30000));
    form->FixTimer->SetEnabled(false);
    EXPECT_EQ(form->GPSIndicator->text(), "DR");
    EXPECT_EQ(FontColorOf(form->GPSIndicator), clRed);
    EXPECT_EQ(Store.FixSource, "DR");
    EXPECT_EQ(FromQt(form->StatusLine->text()), "Select Next Waypoint!");
    EXPECT_EQ(form->WPName->currentIndex(), -1);
    EXPECT_NEAR(Store.PresentLat, 60.1, 0.2 / 60);
    EXPECT_NEAR(Store.PresentLong, 1.0, 1e-6);
    EXPECT_NEAR(Store.TripDistance, 12.0 + 6.0, 0.4);
    EXPECT_EQ(Text("Trip"), TripText());
    // The views that show the track follow the fix.
    EXPECT_EQ(form->Views().first()->Picture.CursorLat, Store.PresentLat);

    std::vector<std::string> clips;
    for (const std::string& f : player.Played) clips.push_back(BaseNameOf(f));
    // The arrival that ends the route gives the end-of-route prompt's clip in its place.
    EXPECT_EQ(clips, (std::vector<std::string>{"approach", "select"}));
    EXPECT_TRUE(FileExists(home / "logs/15-12-26.log"));
}

TEST_F(FixCycleFormTest, ATickWithoutPositionDataSaysSo) {
    form = std::make_unique<TMainForm>();
    Store.LogDir = home / "logs/";
    Store.NmeaOpen = true;
    form->MdiArea->addSubWindow(new QWidget);
    const std::string broken = "$GPGGA,101501,50x0.000,N,00115.000,W,2,08,1.5,,M,,M,,*47";
    struct Case {
        std::string pending;
        bool showNmea;
    } cases[] = {{"", false}, {broken, false}, {broken, true}};
    for (const Case& c : cases) {
        dialogs.Sounds.clear();
        Store.NmeaInputLine = c.pending;
        Settings.ShowNMEA = c.showNmea;
        SetFontColor(form->GPSIndicator, clLime);
        form->FixTimerTimer();
        EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Asterisk}) << c.pending;
        EXPECT_EQ(FromQt(form->StatusLine->text()), "No Position Data!");
        EXPECT_EQ(FontColorOf(form->GPSIndicator), clRed);
        EXPECT_EQ(Store.NmeaInputLine, c.pending);  // parsed again at the next tick
        EXPECT_EQ(Store.FixCount, 0);
    }
    EXPECT_FALSE(form->TimePanel->text().isEmpty());

    // A good line with raw NMEA shown: the line on the status line, one fix.
    Store.NmeaInputLine = "$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,,M,,M,,*47";
    form->FixTimerTimer();
    EXPECT_EQ(FromQt(form->StatusLine->text()), Store.NmeaInputLine);
    EXPECT_EQ(Store.FixCount, 1);

    // While a cycle waits in a message box, a tick does nothing at all.
    Store.FixCycleRunning = true;
    dialogs.Sounds.clear();
    Store.NmeaInputLine.clear();
    form->FixTimerTimer();
    EXPECT_TRUE(dialogs.Sounds.empty());
    EXPECT_EQ(Store.FixCount, 1);
}

TEST_F(FixCycleFormTest, AManualFixLogsALineAtTheCursor) {
    form = std::make_unique<TMainForm>();
    Store.LogDir = home / "logs/";
    Store.TextLogOn = true;
    Store.LogFormat = "@f";
    OpenDailyLogs();
    Settings.RepRate = 5;
    Store.PresentLat = 50.0;
    Store.PresentLong = 1.0;
    form->ManualFix();
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_EQ(Store.FixSource, "MAN");
    EXPECT_FALSE(Store.ManualFixFlag);
    EXPECT_EQ(SummariseTextLog(ReadAll(home / "logs/15-12-26.txt")).DataLines, 1);
    EXPECT_EQ(Text("Trip"), "0.00 Nm");
}

TEST_F(FixCycleFormTest, EveryEndOfAClipFreesTheCues) {
    form = std::make_unique<TMainForm>();
    EXPECT_EQ(form->findChild<QObject*>("MediaPlayer1"), form->MediaPlayer1);
    auto made = std::make_unique<ClipOutputDouble>();
    ClipOutputDouble& output = *made;
    form->MediaPlayer1->SetOutput(std::move(made));
    WriteAll(home / "chartlet.wav", WaveFileBytes(300));
    for (bool bound : {false, true}) {
        Store.SoundFree = false;  // the image viewer plays a clip
        form->MediaPlayer1->Play(home / "chartlet.wav");
        EXPECT_FALSE(Store.SoundFree) << bound;
        if (bound)
            form->MediaPlayer1->Bound().OnTimer();
        else
            output.End();
        EXPECT_TRUE(Store.SoundFree) << bound;
    }
    EXPECT_EQ(form->XTerror->MinValue(), -100);
    EXPECT_EQ(form->XTerror->MaxValue(), 100);
    EXPECT_EQ(form->XTerror->BackColor(), clWhite);
}
