// The serial port component the program talks to its receivers through: port number and
// baud rate, open and close, a characters-available trigger, data triggers on a text, timer
// triggers counted in ticks of 1/18.2 s, reading one character or a block, free output space
// and writing. 8 data bits, no parity, 1 stop bit, buffers of 4096 characters.
//
// Order of events: the characters up to and including the end of each trigger text reach
// the characters-available event first, then that text's data event runs, and only then do
// later characters arrive, however the device chunks its input. All events come on the GUI
// thread.
//
// The terminal stays raw, as QSerialPort sets it at open, and every read's characters go on
// at once: the kernel's line mode would read a NUL (a break) as end of file, keep only 4095
// characters of a line and hold a line that ends in CR alone until something else comes.
//
// Port N is the device that the link "COMN" in LinkFolder points to when that link exists,
// else /dev/ttyS(N-1). A read error or a hang-up of the peer closes the device once and ends
// its character and data events; the timer triggers keep running, so the program's own
// watchdog notices the silence.
#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QSerialPort;
class QTimer;

class TApdComPort : public QObject {
    Q_OBJECT
public:
    static constexpr int kBufferSize = 4096;
    static constexpr double kTicksPerSecond = 18.2;

    explicit TApdComPort(QObject* parent = nullptr);
    ~TApdComPort() override;

    // Set before opening.
    int ComNumber = 0;
    int Baud = 4800;
    std::string LinkFolder;  // where the COMN links are looked for

    // The device port n opens, as described above.
    static std::string DeviceForPort(const std::string& linkFolder, int n);

    // Opens or closes the port. Opening a missing or busy device fails: false, still closed.
    bool SetOpen(bool on);
    bool Open() const { return open_; }
    // The device is open and delivering (false after a hang-up, while Open() stays true).
    bool DeviceOpen() const;
    // How many read errors or hang-ups closed the device.
    int DeviceLosses() const { return losses_; }
    // How many received characters found no room in the input buffer and were lost.
    std::size_t LostCharacters() const { return lost_; }

    // With a length above 0, every arrival of at least that many characters raises
    // OnTriggerAvail; 0 stops the event.
    void SetTriggerLength(int n) { triggerLength_ = n; }
    int TriggerLength() const { return triggerLength_; }

    // Trigger handles are never 0.
    std::uint16_t AddDataTrigger(const std::string& text, bool ignoreCase = false);
    std::uint16_t AddTimerTrigger();
    // Restarts the count of a timer trigger: after `ticks` ticks it fires once, if active.
    void SetTimerTrigger(std::uint16_t handle, int ticks, bool activate);
    int TimerTriggerTicks(std::uint16_t handle) const;  // as last set; -1 for no such trigger
    void RemoveTrigger(std::uint16_t handle);
    void RemoveAllTriggers();

    // The length of a tick in milliseconds (1000 / 18.2); tests shorten it.
    void SetTickMs(double ms) { tickMs_ = ms; }
    double TickMs() const { return tickMs_; }
    // The clock the timer triggers count their ticks on, the steady clock unless a test
    // gives one that it moves itself: a trigger fires once that clock has reached the end
    // of its last setting, however late the event loop looks at it.
    using Clock = std::chrono::steady_clock;
    void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

    // The next character that has reached the program; 0 when none is waiting.
    char GetChar();
    // Up to count of the waiting characters at once, taken as GetChar would take them one by
    // one. The view lasts until the port next reads its device or closes: use it at once.
    std::string_view GetBlock(int count);

    int OutBuffFree() const;
    // Queues the whole text for sending.
    void PutString(const std::string& text);

    std::function<void(int count)> OnTriggerAvail;
    std::function<void(std::uint16_t handle)> OnTriggerData;
    std::function<void(std::uint16_t handle)> OnTriggerTimer;

private:
    struct DataTrigger {
        std::uint16_t Handle;
        std::string Text;
        bool IgnoreCase;
    };
    struct TimerTrigger {
        QTimer* Timer = nullptr;  // a child of the port
        int Ticks = 0;
        bool Active = false;
        Clock::time_point Due;    // when the trigger fires, while active
        Clock::time_point Wakes;  // when Timer, while running, looks at it
    };

    Clock::time_point Now() const { return now_ ? now_() : Clock::now(); }
    std::uint16_t NextHandle();
    void ReadDevice();
    void Dispatch();
    std::size_t LongestTriggerText() const;
    bool TriggerEndsAt(const DataTrigger& t, std::size_t end) const;
    std::uint16_t FindDataTrigger(std::size_t& end) const;
    void StartTimer(TimerTrigger& t, Clock::time_point now);
    void TimerWoke(std::uint16_t handle);
    void DeviceFailed();
    void CloseDevice();

    QSerialPort* device_ = nullptr;
    bool open_ = false;
    bool failing_ = false;  // the device reported a loss; it closes once that report unwinds
    int losses_ = 0;
    std::size_t lost_ = 0;
    int triggerLength_ = 0;
    double tickMs_ = 1000.0 / kTicksPerSecond;
    std::function<Clock::time_point()> now_;
    std::uint16_t lastHandle_ = 0;
    std::vector<DataTrigger> dataTriggers_;
    std::map<std::uint16_t, TimerTrigger> timerTriggers_;

    // Received characters: [0, read_) taken by GetChar, [read_, delivered_) announced to the
    // program, [delivered_, size) not yet scanned for trigger texts.
    std::string input_;
    std::size_t read_ = 0;
    std::size_t delivered_ = 0;
    std::string recent_;  // the last characters scanned before delivered_ since a trigger fired
    bool dispatching_ = false;
};
