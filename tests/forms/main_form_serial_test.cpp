/*
 * Tests the main form's NMEA interface end to end over a pseudo-terminal that is linked into a
 * temporary home folder as COM<n>. It covers opening and closing, failure to open, routing of
 * received lines, AIS logging, the status line, and the no-data watchdog. Feed sends bytes
 * followed by a numbered marker line and pumps the event loop until that marker is the last AIS
 * line routed, so every earlier line in the chunk has been handled by then. The watchdog tests
 * drive the port's timers from PortTestClock, so ticks pass only on demand. PositionInputTest
 * instead puts a sentence in the store and calls ProcessNmeaInput directly.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <filesystem>

#include "base/files.h"
#include "main_form.h"
#include "port_clock.h"
#include "pty_support.h"
#include "qt_colours.h"
#include "qt_pump.h"
#include "qt_text.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

class SerialFormTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.HomeDir = home.Path();
        Store.ComPortNumber = 1;
        Store.ComBaudRate = 4800;
        // The fix interval set here is the one the test later expects on FixTimer after opening.
        Store.FixIntervalMs = 10000;
        // The port looks for COM1 in the home folder, so this link makes port 1 open the
        // pseudo-terminal.
        fs::create_symlink(pty.DevicePath(), home / "COM1");
    }
    void TearDown() override {
        SetCurrentFolder(startFolder);  // opening makes the home folder current
        StoreTest::TearDown();
    }
    void Open(TMainForm& form) {
        // Asserts, so a test that cannot open the port stops here.
        form.NMEAServerOnOffClick();
        ASSERT_TRUE(Store.NmeaOpen);
    }
    // Sends bytes and a marker line in one chunk and waits until the marker has been routed:
    // by then every line before it has been too.
    void Feed(const std::string& bytes) { FeedFrom(pty, bytes); }
    void FeedFrom(PseudoTerminal& receiver, const std::string& bytes) {
        // Each marker is numbered, so a marker left from an earlier feed cannot end this wait.
        std::string mark = Mark(++marks);
        receiver.Send(bytes + mark + "\r\n");
        ASSERT_TRUE(PumpUntil([&] { return Store.AISInputLine == mark; })) << bytes;
    }
    // The port's timers follow the test clock from now on, so Pass decides when ticks elapse.
    void UseTheTestClock(TMainForm& form) { portClock.Drive(*form.ApdComPort2); }
    void Pass(int ticks) { portClock.Pass(ticks); }
    static std::string Status(const TMainForm& form) { return FromQt(form.StatusLine->text()); }
    // The marker starts with the AIS prefix and goes through Signed, so it is routed as an AIS
    // line.
    static std::string Mark(int n) { return Signed("!AIVDM,mark" + std::to_string(n)); }

    PseudoTerminal pty;
    TempFolder home;
    // Captured when the fixture is built, before opening the port changes the current folder.
    std::string startFolder = CurrentFolder();
    int marks = 0;
    PortTestClock portClock;
};

TEST_F(SerialFormTest, OpeningAndClosingTheInterface) {
    TMainForm form;
    // Opening checks the menu item, swaps the tooltip, starts FixTimer, disables AIS log playback,
    // makes home the current folder and gives one information message.
    form.NMEAServerOnOffClick();
    ASSERT_TRUE(Store.NmeaOpen);
    EXPECT_TRUE(form.Nserver->isChecked());
    EXPECT_EQ(form.NMEAServerOnOff->toolTip(), "Close NMEA interface");
    EXPECT_TRUE(form.FixTimer->Running());
    EXPECT_EQ(form.FixTimer->Interval(), 10000);
    EXPECT_FALSE(form.PlayAISlog->isEnabled());
    EXPECT_EQ(fs::canonical(CurrentFolder()), fs::canonical(home.Path()));
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);
    EXPECT_EQ(dialogs.Messages[0].Text, "NMEA Interface Open!");

    // Choosing the menu item toggles its check mark; a No leaves the interface open.
    dialogs.Answers = {false};
    form.Nserver->trigger();
    EXPECT_TRUE(Store.NmeaOpen);
    EXPECT_TRUE(form.Nserver->isChecked());
    EXPECT_EQ(dialogs.Texts().back(), "Close NMEA interface! - Are you sure?");

    // The read-outs are set before closing so the test can see the close clear them while keeping
    // the pending line.
    Store.NmeaInputLine = "$GPGGA,pending";
    form.SpeedOG->setText("5.2");
    form.GPSIndicator->setText("DGPS");
    dialogs.Answers = {true};
    // Answered Yes, the close stops the timer, clears the port trigger, resets the indicator to a
    // silver "GPS ?" and plays the default sound.
    form.NMEAServerOnOff->click();
    EXPECT_FALSE(Store.NmeaOpen);
    EXPECT_FALSE(form.Nserver->isChecked());
    EXPECT_EQ(form.NMEAServerOnOff->toolTip(), "Open NMEA interface");
    EXPECT_FALSE(form.FixTimer->Running());
    EXPECT_TRUE(form.PlayAISlog->isEnabled());
    EXPECT_FALSE(form.ApdComPort2->Open());
    EXPECT_EQ(form.ApdComPort2->TriggerLength(), 0);
    EXPECT_EQ(form.SpeedOG->text(), "");
    EXPECT_EQ(form.GPSIndicator->text(), "GPS ?");
    EXPECT_EQ(FontColorOf(form.GPSIndicator), clSilver);
    EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Default});
    EXPECT_EQ(dialogs.Texts().back(), "NMEA Interface Closed!");
    EXPECT_EQ(Store.NmeaInputLine, "$GPGGA,pending");  // parsed again once reopened
}

TEST_F(SerialFormTest, APortThatCannotOpenIsReportedAndLeftClosed) {
    TMainForm form;
    Store.ComPortNumber = 2;
    // The link points at a path that does not exist, so opening COM2 fails.
    fs::create_symlink(home / "unplugged", home / "COM2");
    form.NMEAServerOnOffClick();
    EXPECT_FALSE(Store.NmeaOpen);
    EXPECT_FALSE(form.Nserver->isChecked());
    EXPECT_FALSE(form.ApdComPort2->Open());
    EXPECT_EQ(form.ApdComPort2->TriggerLength(), 0);
    // After the failed open, the port reports -1 for the watchdog handle, so no watchdog is left
    // running.
    EXPECT_EQ(form.ApdComPort2->TimerTriggerTicks(Store.NmeaTimerHandle), -1);
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"COM Port not availible or does not exist! Click OK and try Again"});

    // Port number 0 fails without a further message, so the count stays at one.
    Store.ComPortNumber = 0;
    form.NMEAServerOnOffClick();
    EXPECT_FALSE(Store.NmeaOpen);
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST_F(SerialFormTest, LinesAreRoutedByTheirFirstSixCharacters) {
    TMainForm form;
    Open(form);
    // By default only $GPGGA lines are routed, and only from the GP talker; RMC, GN, II and GSV
    // lines leave the stored line as it was.
    Feed("$GPGGA,first\r\n");
    EXPECT_EQ(Store.NmeaInputLine, "$GPGGA,first");
    Feed("$GPRMC,not selected\r\n$GNGGA,other talker\r\n$IIGGA,x\r\n$GPGSV,3,1\r\n");
    EXPECT_EQ(Store.NmeaInputLine, "$GPGGA,first");

    // "$GPGGA," is 7 characters, so adding 92 nines gives 99, which is accepted; adding 93 zeros
    // gives 100, which is dropped.
    const std::string line99 = "$GPGGA," + std::string(92, '9');
    Feed(line99 + "\r\n");
    EXPECT_EQ(Store.NmeaInputLine, line99);
    Feed("$GPGGA," + std::string(93, '0') + "\r\n");
    EXPECT_EQ(Store.NmeaInputLine, line99);

    // A bare line feed does not end a line; it is dropped, so the three pieces join into
    // "$GPGGA,lfignored".
    Feed("$GPG\nGA,lf\nignored\r\n");
    EXPECT_EQ(Store.NmeaInputLine, "$GPGGA,lfignored");

    Settings.Sent = TSentenceChoice::RMC;  // read at every line
    Feed("$GPRMC,taken\r\n$GPGGA,now dropped\r\n");
    EXPECT_EQ(Store.NmeaInputLine, "$GPRMC,taken");
}

TEST_F(SerialFormTest, TwoLinesInOneChunkAreRoutedApart) {
    TMainForm form;
    Open(form);
    // Together they are longer than a line may be.
    const std::string position = Signed("$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,12.0,M,47.0,M,,");
    const std::string ais = "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26";
    // Sent without a marker, because the AIS line is itself the last one and can serve as the wait
    // condition.
    pty.Send(position + "\r\n" + ais + "\r\n");
    ASSERT_TRUE(PumpUntil([&] { return Store.AISInputLine == ais; }));
    EXPECT_EQ(Store.NmeaInputLine, position);
}

TEST_F(SerialFormTest, ReceivedAISLinesAreRecordedWithTheirPositionLine) {
    fs::create_directory(home / "logs");
    Store.LogDir = home / "logs/";
    Store.SessionLogName = "15-12-26";
    const std::string header = "AIS Log Date : 15-12-26\r\n";
    // The AIS log already exists with its header, so received lines are added after it.
    WriteAll(home / "logs/15-12-26.AIS", header);
    TMainForm form;
    Open(form);
    const std::string position = Signed("$GPGGA,101500,5030.000,N,00115.000,W,1,08,1.5,12.0,M,47.0,M,,");
    const std::string ais = "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26";
    // The file should get the AIS line once, then the position line, then the marker. The file is
    // polled because the write can lag behind the routing.
    Feed(position + "\r\n" + ais + "\r\n" + ais + "\r\n");
    const std::string expected = header + ais + "\r\n" + position + "\r\n" + Mark(1) + "\r\n";
    EXPECT_TRUE(PumpUntil([&] { return ReadAll(home / "logs/15-12-26.AIS") == expected; }))
        << ReadAll(home / "logs/15-12-26.AIS");
}

TEST_F(SerialFormTest, AISLinesShowOnTheStatusLineOnlyWhileProcessed) {
    TMainForm form;
    Open(form);
    Settings.ShowNMEA = true;
    // An empty feed sends only the marker, which ShowNMEA puts on the status line.
    Feed("");
    EXPECT_EQ(Status(form), Mark(1));
    // With processing off, the marker is still routed, but the status line keeps the first marker.
    Settings.ProcAis = false;
    Feed("");
    EXPECT_EQ(Store.AISInputLine, Mark(2));
    EXPECT_EQ(Status(form), Mark(1));
}

TEST_F(SerialFormTest, TheWatchdogReportsSilenceAndBeepsOncePerSilence) {
    Store.ComPortNumber = 3;
    fs::create_symlink(pty.DevicePath(), home / "COM3");
    TMainForm form;
    UseTheTestClock(form);
    Open(form);
    auto ticks = [&] { return form.ApdComPort2->TimerTriggerTicks(Store.NmeaTimerHandle); };
    auto reported = [&] { return Status(form) == "No NMEA data on COM3"; };
    // After opening, the watchdog waits 273 ticks.
    EXPECT_EQ(ticks(), 273);
    Store.NmeaInputLine = "$GPGGA,stale";

    // When the full wait runs out, the watchdog reports on the status line, clears the stale line,
    // beeps once, re-arms at 182 ticks and marks no data as seen.
    Pass(273);
    ASSERT_TRUE(PumpUntil(reported));
    EXPECT_EQ(Store.NmeaInputLine, "");
    EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Exclamation});
    EXPECT_EQ(ticks(), 182);
    EXPECT_FALSE(Store.NmeaDataSeen);

    form.StatusLine->clear();
    // A second empty period reports again but does not beep.
    Pass(182);
    ASSERT_TRUE(PumpUntil(reported));
    EXPECT_EQ(dialogs.Sounds.size(), 1u);  // the same silence: no second beep

    Feed("$GPGSV,3,1\r\n");  // any line re-arms the full wait
    EXPECT_EQ(ticks(), 273);
    EXPECT_TRUE(Store.NmeaDataSeen);
    form.StatusLine->clear();
    Pass(273);
    ASSERT_TRUE(PumpUntil(reported));
    EXPECT_EQ(dialogs.Sounds.size(), 2u);
}

TEST_F(SerialFormTest, AHungUpReceiverIsReportedByTheWatchdog) {
    TMainForm form;
    UseTheTestClock(form);
    Open(form);
    // Hanging up closes the device and the port counts one loss; the watchdog then still reports,
    // and the interface stays open.
    pty.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !form.ApdComPort2->DeviceOpen(); }));
    EXPECT_EQ(form.ApdComPort2->DeviceLosses(), 1);
    Pass(273);
    ASSERT_TRUE(PumpUntil([&] { return Status(form) == "No NMEA data on COM1"; }));
    EXPECT_EQ(form.ApdComPort2->DeviceLosses(), 1);
    EXPECT_TRUE(Store.NmeaOpen);
}

// The receiver unplugged and plugged in again comes back as a new device behind the same
// link; closing and opening the interface is all it takes to hear it.
TEST_F(SerialFormTest, AReceiverPluggedInAgainIsHeardOnceTheInterfaceIsReopened) {
    TMainForm form;
    Open(form);
    pty.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !form.ApdComPort2->DeviceOpen(); }));
    dialogs.Answers = {true};
    form.NMEAServerOnOffClick();
    ASSERT_FALSE(Store.NmeaOpen);

    PseudoTerminal again;
    // The link is replaced so the same COM1 name now reaches a new pseudo-terminal.
    fs::remove(home / "COM1");
    fs::create_symlink(again.DevicePath(), home / "COM1");
    Open(form);
    EXPECT_TRUE(form.ApdComPort2->DeviceOpen());
    FeedFrom(again, "$GPGGA,back\r\n");
    EXPECT_EQ(Store.NmeaInputLine, "$GPGGA,back");
    // Reopening does not count a loss, so the count stays at the one from the hang-up.
    EXPECT_EQ(form.ApdComPort2->DeviceLosses(), 1);
}

class PositionInputTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Store.LogDir = logs.Path() + "/";  // a valid fix runs the cycle, which saves the track
    }
    TempFolder logs;
};

TEST_F(PositionInputTest, SentencesSetTheIndicatorAndTheReadouts) {
    TMainForm form;
    form.MdiArea->addSubWindow(new QWidget);
    Store.NmeaOpen = true;
    // The read-outs are filled first, so clearing them is visible.
    for (QLabel* readout : {form.RngToWp, form.BearingToWP, form.SpeedMG, form.TimeToWP, form.CourseOG, form.SpeedOG})
        readout->setText("1.0");

    // An RMC status of V means no valid fix, so the read-outs clear, the indicator turns red with
    // "No GPS Position", and the asterisk sound plays.
    Store.NmeaSentence = "$GPRMC,123520,V,5130.000,N,00215.000,W,,,230394,,*00";
    EXPECT_TRUE(form.ProcessNmeaInput());
    for (QLabel* readout : {form.RngToWp, form.BearingToWP, form.SpeedMG, form.TimeToWP, form.CourseOG, form.SpeedOG})
        EXPECT_EQ(readout->text(), "") << readout->objectName().toStdString();
    EXPECT_EQ(form.GPSIndicator->text(), "GPS");
    EXPECT_EQ(FontColorOf(form.GPSIndicator), clRed);
    EXPECT_EQ(form.GPSIndicator->toolTip(), "No GPS Position");
    EXPECT_EQ(dialogs.Sounds, std::vector<TSystemSound>{TSystemSound::Asterisk});

    // A track under way: the first fix of a track clears the read-outs, the indicator too.
    Store.FixCount = 1;
    // Fix quality 2 shows a lime "DGPS". 5030.000 is 50 degrees 30 minutes, which is 50.5.
    Store.NmeaSentence = "$GPGGA,101500,5030.000,N,00115.000,W,2,08,1.5,,M,,M,,*47";
    EXPECT_TRUE(form.ProcessNmeaInput());
    EXPECT_EQ(form.GPSIndicator->text(), "DGPS");
    EXPECT_EQ(FontColorOf(form.GPSIndicator), clLime);
    EXPECT_EQ(Store.PresentLat, 50.5);

    // A sentence that does not parse leaves everything for the fix tick to report.
    Store.NmeaSentence = "$GPGGA,101501,50x0.000,N,00115.000,W,2,08,1.5,,M,,M,,*47";
    // The parse fails, so the indicator and the sounds stay as they were.
    EXPECT_FALSE(form.ProcessNmeaInput());
    EXPECT_EQ(form.GPSIndicator->text(), "DGPS");
    EXPECT_EQ(dialogs.Sounds.size(), 1u);

    Store.FixCount = 4;
    // This sentence resets the fix count to 0 and is kept as the last event sentence.
    Store.NmeaSentence = "$PTCOM,000000,5030.000,N,00115.000,W,1,10,,,,,,,,,2.0,";
    EXPECT_TRUE(form.ProcessNmeaInput());
    EXPECT_EQ(Store.FixCount, 0);
    EXPECT_EQ(Store.LastEventSentence, Store.NmeaSentence);
}

}  // namespace
