#include <gtest/gtest.h>
#include <termios.h>

#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pty_support.h"
#include "qt_pump.h"
#include "serial_port.h"
#include "test_support.h"

namespace fs = std::filesystem;

TEST(ComPortDevice, IsTheLinkInTheFolderElseTheNumberedDevice) {
    TempFolder home;
    fs::create_symlink("/dev/null", home / "COM2");
    fs::create_symlink("/dev/zero", home / "com5");
    EXPECT_EQ(TApdComPort::DeviceForPort(home.Path(), 2), "/dev/null");
    EXPECT_EQ(TApdComPort::DeviceForPort(home.Path(), 5), "/dev/zero");  // whatever its letter case
    EXPECT_EQ(TApdComPort::DeviceForPort(home.Path(), 3), "/dev/ttyS2");
    EXPECT_EQ(TApdComPort::DeviceForPort(home.Path(), 1), "/dev/ttyS0");
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_symlink(pty.DevicePath(), home / "COM2");
        port.ComNumber = 2;
        port.Baud = 4800;
        port.LinkFolder = home.Path();
    }
    // Opens the port as the program does: characters-available length 1 and a CR trigger.
    void OpenForLines() {
        ASSERT_TRUE(port.SetOpen(true));
        atOpen = pty.LineSettings();
        port.SetTriggerLength(1);
        lineEnd = port.AddDataTrigger("\r");
    }
    // Takes every character as it is announced into `got`, and re-arms the line end, as the
    // program does.
    void Collect() {
        port.OnTriggerAvail = [this](int count) { got += port.GetBlock(count); };
        port.OnTriggerData = [this](std::uint16_t) {
            port.RemoveTrigger(lineEnd);
            lineEnd = port.AddDataTrigger("\r");
        };
    }
    // The receiver sends bytes, kept in `sent`: in one write, or as a 4800-baud UART hands a
    // line over, in 8-byte pieces, each with time to be read on its own.
    void Send(const std::string& bytes) {
        sent += bytes;
        pty.Send(bytes);
    }
    void Trickle(const std::string& bytes) {
        sent += bytes;
        for (std::size_t at = 0; at < bytes.size(); at += 8) {
            pty.Send(bytes.substr(at, 8));
            PumpFor(3);
        }
    }
    // The terminal's mode as QSerialPort left it at open: raw, never switched.
    void ExpectTerminalAsAtOpen() {
        const termios now = pty.LineSettings();
        EXPECT_EQ(now.c_iflag, atOpen.c_iflag);
        EXPECT_EQ(now.c_oflag, atOpen.c_oflag);
        EXPECT_EQ(now.c_cflag, atOpen.c_cflag);
        EXPECT_EQ(now.c_lflag, atOpen.c_lflag);
        EXPECT_EQ(now.c_lflag & ICANON, 0u) << "the terminal holds lines";
        EXPECT_EQ(std::string(std::begin(now.c_cc), std::end(now.c_cc)),
                  std::string(std::begin(atOpen.c_cc), std::end(atOpen.c_cc)));
    }
    PseudoTerminal pty;
    TempFolder home;
    TApdComPort port;
    termios atOpen{};
    std::uint16_t lineEnd = 0;
    std::string got, sent;
};

TEST_F(SerialPortTest, CharactersArriveLineByLineWhateverTheChunks) {
    OpenForLines();
    std::vector<std::string> events;
    port.OnTriggerAvail = [&](int count) {
        std::string chars;
        for (int i = 0; i < count; ++i) chars.push_back(port.GetChar());
        events.push_back("chars " + chars);
    };
    port.OnTriggerData = [&](std::uint16_t handle) {
        events.push_back(handle == lineEnd ? "line end" : "other trigger");
        // The program re-arms its line end at every line.
        port.RemoveTrigger(lineEnd);
        lineEnd = port.AddDataTrigger("\r");
    };
    pty.Send("$GPGGA,1\r\n!AIVDM,2\r\nhalf");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 5; }));
    pty.Send(" line\r");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 7; }));
    EXPECT_EQ(events, (std::vector<std::string>{"chars $GPGGA,1\r", "line end", "chars \n!AIVDM,2\r", "line end",
                                                "chars \nhalf", "chars  line\r", "line end"}));
}

TEST_F(SerialPortTest, TheFirstTriggerTextToEndFiresEvenAcrossChunks) {
    ASSERT_TRUE(port.SetOpen(true));
    port.SetTriggerLength(1);
    std::map<std::uint16_t, std::string> names;
    names[port.AddDataTrigger("END")] = "END";
    names[port.AddDataTrigger("ok", true)] = "ok";
    names[port.AddDataTrigger("\r")] = "CR";
    names[port.AddDataTrigger("K\r")] = "K CR";  // ends with CR too, but was added after it
    std::vector<std::string> events;
    port.OnTriggerAvail = [&](int count) { events.push_back("chars " + std::string(port.GetBlock(count + 5))); };
    port.OnTriggerData = [&](std::uint16_t handle) { events.push_back(names[handle]); };
    pty.Send("xxE");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 1; }));
    pty.Send("ND end O");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 3; }));
    // A match ends the text a later one may use: "K CR" never sees its K.
    pty.Send("K\rzz K\r..");
    ASSERT_TRUE(PumpUntil([&] { return events.size() >= 10; }));
    EXPECT_EQ(events, (std::vector<std::string>{"chars xxE", "chars ND", "END", "chars  end O", "chars K", "ok",
                                                "chars \r", "CR", "chars zz K\r", "CR", "chars .."}))
        << "the view of a block holds only the characters announced";
}

const std::string kGGA = "$GPGGA,100000,5047.000,N,00106.000,W,1,08,1.0,12.0,M,47.0,M,,*47\r\n";

TEST_F(SerialPortTest, UnfinishedLinesArriveAndNothingIsLostBetweenPiecesAndBlocks) {
    OpenForLines();
    Collect();
    Send("$GP");
    ASSERT_TRUE(PumpUntil([&] { return got == sent; })) << "characters without a line end still arrive";
    for (int round = 0; round < 3; ++round) {
        // Lines that pile up, then lines that trickle in, then a line that does not end.
        std::string block;
        for (int n = 0; n < 40; ++n) block += "!AIVDM,1,1,," + std::to_string(round * 100 + n) + ",B,0,0*00\r\n";
        Send(block);
        PumpFor(5);
        for (int n = 0; n < 3; ++n) {
            Trickle(kGGA);
        }
        Send("$GPRMC,unfinished " + std::to_string(round));
        ASSERT_TRUE(PumpUntil([&] { return got == sent; })) << round;
    }
    EXPECT_EQ(got, sent);
}

TEST_F(SerialPortTest, LinesEndingInCRAloneAndCharactersWithNoLineEndArriveAsTheyCome) {
    OpenForLines();
    Collect();
    // No timer hands anything over: what has come is there, whatever follows it.
    for (const std::string& piece : {std::string("$GPGGA,1\r"), std::string("$GPGGA,2\r$GPGGA,3\r"),
                                     std::string("$GP"), std::string("GGA,4\r")}) {
        Send(piece);
        ASSERT_TRUE(PumpUntil([&] { return got == sent; })) << piece;
    }
    Trickle("$GPGGA,5\r");
    ASSERT_TRUE(PumpUntil([&] { return got == sent; }));
    Trickle("no line end");
    ASSERT_TRUE(PumpUntil([&] { return got == sent; }));
    ExpectTerminalAsAtOpen();
}

TEST_F(SerialPortTest, ABreakLeavesThePortOpenAndEveryLineAfterItArrives) {
    OpenForLines();
    Collect();
    const std::string nul(1, '\0');
    for (int round = 0; round < 2; ++round) {
        // What a pulled cable or a restarting receiver sends: one NUL byte, then silence.
        for (int n = 0; n < 3; ++n) {
            Trickle(kGGA);
        }
        Send(nul);
        PumpFor(600);
        const std::string inLine = "$GP" + nul + "GGA,held\r\n";
        Trickle(inLine);
        ASSERT_TRUE(PumpUntil([&] { return got == sent || !port.DeviceOpen(); })) << round;
        EXPECT_EQ(got, sent) << round;
        EXPECT_TRUE(port.DeviceOpen()) << round;
    }
    EXPECT_EQ(port.DeviceLosses(), 0);
    ExpectTerminalAsAtOpen();
}

TEST_F(SerialPortTest, ALongRunWithoutALineFeedLosesNoSentenceAfterIt) {
    OpenForLines();
    Collect();
    // 10,000 characters at about the pace of 115,200 baud, then two good sentences.
    const std::string run(64, 'x');
    for (int n = 0; n < 10000 / 64 + 1; ++n) {
        Send(run);
        PumpFor(5);
    }
    const std::string sentences = kGGA + "!AIVDM,1,1,,B,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n";
    Send(sentences);
    ASSERT_TRUE(PumpUntil([&] { return got.size() >= sent.size(); }));
    EXPECT_EQ(got.substr(got.size() - sentences.size()), sentences);
    EXPECT_EQ(got, sent);
}

TEST_F(SerialPortTest, WhatFindsNoRoomInTheInputBufferIsLostAndReadingGoesOn) {
    OpenForLines();
    std::vector<int> counts;
    std::string taken;
    bool take = false;
    port.OnTriggerAvail = [&](int count) {
        counts.push_back(count);
        if (take) taken += port.GetBlock(count);
    };
    // The program leaves 3000 characters waiting; of the next 3000 only what fits stays.
    pty.Send(std::string(3000, 'a'));
    ASSERT_TRUE(PumpUntil([&] { return !counts.empty() && counts.back() == 3000; }));
    pty.Send(std::string(3000, 'b'));
    ASSERT_TRUE(PumpUntil([&] { return counts.back() == TApdComPort::kBufferSize; }));
    // The terminal may hand the 3000 over in more than one read: the rest of them must have
    // come, and found no room, before the program takes what waits and makes room again.
    const std::size_t overrun = 3000 - (TApdComPort::kBufferSize - 3000);
    ASSERT_TRUE(PumpUntil([&] { return port.LostCharacters() >= overrun; }));
    EXPECT_EQ(port.LostCharacters(), overrun);
    EXPECT_EQ(std::string(port.GetBlock(2 * TApdComPort::kBufferSize)),
              std::string(3000, 'a') + std::string(TApdComPort::kBufferSize - 3000, 'b'));
    take = true;
    pty.Send("next\r");
    ASSERT_TRUE(PumpUntil([&] { return taken.size() >= 5; }));
    EXPECT_EQ(taken, "next\r");
}

TEST_F(SerialPortTest, WritesReachTheReceiver) {
    OpenForLines();
    EXPECT_EQ(port.OutBuffFree(), TApdComPort::kBufferSize);
    port.PutString("$ECXTE,A,A,0.12,L,N*00\r\n");
    std::string got;
    ASSERT_TRUE(PumpUntil([&] { return (got += pty.Received()).size() >= 24; }));
    EXPECT_EQ(got, "$ECXTE,A,A,0.12,L,N*00\r\n");
}

TEST_F(SerialPortTest, TheLineRunsAtTheBaudRateWithEightDataBitsNoParityAndOneStopBit) {
    struct Case {
        int baud;
        speed_t speed;
    } cases[] = {{4800, B4800}, {38400, B38400}};
    for (const Case& c : cases) {
        // Other settings on the device first, so that only what the port sets reads back (a
        // pseudo-terminal keeps 8 data bits and no parity whatever it is told).
        termios other = pty.LineSettings();
        cfsetspeed(&other, B9600);
        other.c_cflag |= CSTOPB;
        pty.SetLineSettings(other);
        port.Baud = c.baud;
        ASSERT_TRUE(port.SetOpen(true)) << c.baud;
        const termios line = pty.LineSettings();
        EXPECT_EQ(cfgetispeed(&line), c.speed) << c.baud;
        EXPECT_EQ(cfgetospeed(&line), c.speed) << c.baud;
        EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8)) << c.baud;
        EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u) << c.baud;
        port.SetOpen(false);
    }
}

// Counts the socket notices the event loop hands out: a device left open after a hang-up
// is reported readable on every turn of the loop, which then spins.
class SocketNotices : public QObject {
public:
    SocketNotices() { QCoreApplication::instance()->installEventFilter(this); }
    ~SocketNotices() override { QCoreApplication::instance()->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::SockAct) ++Count;
        return false;
    }
};

TEST_F(SerialPortTest, AHangUpClosesTheDeviceOnceAndTheTimersRunOn) {
    OpenForLines();
    ASSERT_EQ(pty.OpenedByProcess(), 1);
    int chars = 0, expired = 0;
    port.OnTriggerAvail = [&](int) { ++chars; };
    port.OnTriggerTimer = [&](std::uint16_t) { ++expired; };
    port.SetTickMs(1);
    std::uint16_t watchdog = port.AddTimerTrigger();
    pty.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !port.DeviceOpen(); }));
    port.SetTimerTrigger(watchdog, 30, true);
    ASSERT_TRUE(PumpUntil([&] { return expired == 1; }));
    EXPECT_EQ(port.DeviceLosses(), 1);
    EXPECT_EQ(chars, 0);

    // The device is really closed, and the event loop goes quiet.
    EXPECT_EQ(pty.OpenedByProcess(), 0);
    SocketNotices notices;
    PumpFor(300);
    EXPECT_LE(notices.Count, 1);

    EXPECT_TRUE(port.Open());  // the program still has it open and closes it itself
    EXPECT_EQ(port.OutBuffFree(), 0);
    port.PutString("nowhere");
    EXPECT_TRUE(port.SetOpen(false));
    EXPECT_FALSE(port.Open());
}

TEST_F(SerialPortTest, ATimerTriggerSetAgainFiresOnceAtTheEndOfItsLastSetting) {
    // The port's own clock, moved by the test: whether a trigger fires depends on that clock
    // alone, not on how soon a loaded machine runs the event loop.
    using Clock = TApdComPort::Clock;
    Clock::time_point now = Clock::now();
    port.SetClock([&] { return now; });
    port.SetTickMs(1);
    std::vector<std::uint16_t> fired;
    std::vector<Clock::time_point> firedAt;
    port.OnTriggerTimer = [&](std::uint16_t handle) {
        fired.push_back(handle);
        firedAt.push_back(now);
    };
    const std::uint16_t watchdog = port.AddTimerTrigger();
    const std::uint16_t stopped = port.AddTimerTrigger();
    port.SetTimerTrigger(stopped, 5, true);
    port.SetTimerTrigger(stopped, 5, false);

    // Set again and again before it ends, as arriving lines do; the event loop runs between
    // the settings, long enough for the port's timer to wake on the machine's clock.
    for (int i = 0; i < 6; ++i) {
        port.SetTimerTrigger(watchdog, 40, true);
        now += std::chrono::milliseconds(30);
        PumpFor(50);
    }
    const Clock::time_point lastSet = now - std::chrono::milliseconds(30);
    now = lastSet + std::chrono::milliseconds(39);
    PumpFor(50);
    EXPECT_TRUE(fired.empty()) << "fired before the end of its last setting";
    now = lastSet + std::chrono::milliseconds(40);
    ASSERT_TRUE(PumpUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(firedAt[0], lastSet + std::chrono::milliseconds(40));
    EXPECT_EQ(port.TimerTriggerTicks(watchdog), 40);

    // A shorter setting while a long wait runs ends the wait early.
    port.SetTimerTrigger(watchdog, 1000000, true);
    port.SetTimerTrigger(watchdog, 5, true);
    now += std::chrono::milliseconds(5);
    ASSERT_TRUE(PumpUntil([&] { return fired.size() >= 2; }));
    now += std::chrono::hours(1);
    PumpFor(30);
    EXPECT_EQ(fired, (std::vector<std::uint16_t>{watchdog, watchdog})) << "each setting fires once; a stopped one never";
}

TEST_F(SerialPortTest, AMissingDeviceDoesNotOpen) {
    port.LinkFolder = (home / "elsewhere");
    fs::create_directory(port.LinkFolder);
    fs::create_symlink(home / "no-such-device", home / "elsewhere/COM2");
    EXPECT_FALSE(port.SetOpen(true));
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.DeviceOpen());
}
