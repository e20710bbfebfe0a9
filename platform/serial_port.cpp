#include "serial_port.h"

#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/text.h"
#include "base/files.h"

namespace fs = std::filesystem;

namespace {
bool SameChar(char a, char b, bool ignoreCase) { return ignoreCase ? Lower(a) == Lower(b) : a == b; }
}  // namespace

TApdComPort::TApdComPort(QObject* parent) : QObject(parent) {}

TApdComPort::~TApdComPort() { CloseDevice(); }

std::string TApdComPort::DeviceForPort(const std::string& linkFolder, int n) {
    std::string link = FindFile((linkFolder.empty() ? std::string() : WithSlash(linkFolder)) + "COM" + std::to_string(n));
    std::error_code ec;
    if (fs::symlink_status(link, ec).type() != fs::file_type::not_found && !ec) {
        // The real device's name, so that the device's lock file is the one other programs use.
        fs::path target = fs::canonical(link, ec);
        return ec ? link : target.string();
    }
    return "/dev/ttyS" + std::to_string(n - 1);
}

bool TApdComPort::SetOpen(bool on) {
    if (!on) {
        CloseDevice();
        open_ = false;
        return true;
    }
    if (open_) return true;
    if (ComNumber <= 0) return false;
    auto* device = new QSerialPort(this);
    device->setPortName(QString::fromStdString(DeviceForPort(LinkFolder, ComNumber)));
    bool ok = device->open(QIODevice::ReadWrite) && device->setBaudRate(Baud) &&
              device->setDataBits(QSerialPort::Data8) && device->setParity(QSerialPort::NoParity) &&
              device->setStopBits(QSerialPort::OneStop) && device->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        delete device;
        return false;
    }
    device->setReadBufferSize(kBufferSize);
    connect(device, &QSerialPort::readyRead, this, &TApdComPort::ReadDevice);
    connect(device, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError)
            DeviceFailed();
    });
    device_ = device;
    input_.reserve(kBufferSize);
    open_ = true;
    return true;
}

bool TApdComPort::DeviceOpen() const { return device_ != nullptr && !failing_; }

std::uint16_t TApdComPort::NextHandle() {
    do {
        ++lastHandle_;
    } while (lastHandle_ == 0 || timerTriggers_.count(lastHandle_) ||
             std::any_of(dataTriggers_.begin(), dataTriggers_.end(),
                         [this](const DataTrigger& t) { return t.Handle == lastHandle_; }));
    return lastHandle_;
}

std::uint16_t TApdComPort::AddDataTrigger(const std::string& text, bool ignoreCase) {
    std::uint16_t h = NextHandle();
    dataTriggers_.push_back({h, text, ignoreCase});
    return h;
}

std::uint16_t TApdComPort::AddTimerTrigger() {
    std::uint16_t h = NextHandle();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, h] { TimerWoke(h); });
    timerTriggers_[h].Timer = timer;
    return h;
}

void TApdComPort::SetTimerTrigger(std::uint16_t handle, int ticks, bool activate) {
    auto it = timerTriggers_.find(handle);
    if (it == timerTriggers_.end()) return;
    TimerTrigger& t = it->second;
    t.Ticks = ticks;
    t.Active = activate;
    if (!activate) {
        t.Timer->stop();
        return;
    }
    const Clock::time_point now = Now();
    t.Due = now + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double, std::milli>(std::max(ticks, 0) * tickMs_));
    // The watchdog is set again at every line, and restarting a Qt timer costs far more than
    // reading the clock: a running timer that wakes no later than the new end is left to
    // wake, and it looks again then.
    if (t.Timer->isActive() && t.Wakes <= t.Due) return;
    StartTimer(t, now);
}

void TApdComPort::StartTimer(TimerTrigger& t, Clock::time_point now) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(t.Due - now, Clock::duration::zero()));
    t.Wakes = now + wait;
    t.Timer->start(wait);
}

void TApdComPort::TimerWoke(std::uint16_t handle) {
    auto it = timerTriggers_.find(handle);
    if (it == timerTriggers_.end() || !it->second.Active) return;
    const Clock::time_point now = Now();
    if (now < it->second.Due) {
        StartTimer(it->second, now);
        return;
    }
    it->second.Active = false;
    if (OnTriggerTimer) OnTriggerTimer(handle);
}

int TApdComPort::TimerTriggerTicks(std::uint16_t handle) const {
    auto it = timerTriggers_.find(handle);
    return it == timerTriggers_.end() ? -1 : it->second.Ticks;
}

void TApdComPort::RemoveTrigger(std::uint16_t handle) {
    dataTriggers_.erase(std::remove_if(dataTriggers_.begin(), dataTriggers_.end(),
                                       [handle](const DataTrigger& t) { return t.Handle == handle; }),
                        dataTriggers_.end());
    auto it = timerTriggers_.find(handle);
    if (it == timerTriggers_.end()) return;
    // A handler may remove the trigger whose timer is calling it.
    it->second.Timer->stop();
    it->second.Timer->deleteLater();
    timerTriggers_.erase(it);
}

void TApdComPort::RemoveAllTriggers() {
    dataTriggers_.clear();
    for (auto& [handle, trigger] : timerTriggers_) {
        trigger.Timer->stop();
        trigger.Timer->deleteLater();
    }
    timerTriggers_.clear();
    recent_.clear();
}

char TApdComPort::GetChar() { return read_ < delivered_ ? input_[read_++] : '\0'; }

std::string_view TApdComPort::GetBlock(int count) {
    std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), delivered_ - read_);
    std::string_view block(input_.data() + read_, n);
    read_ += n;
    return block;
}

int TApdComPort::OutBuffFree() const {
    if (!DeviceOpen()) return 0;
    return static_cast<int>(std::max<qint64>(0, kBufferSize - device_->bytesToWrite()));
}

void TApdComPort::PutString(const std::string& text) {
    if (DeviceOpen()) device_->write(text.data(), static_cast<qint64>(text.size()));
}

void TApdComPort::ReadDevice() {
    if (!DeviceOpen()) return;
    // Straight into the input buffer, whose room stays allocated from read to read: a
    // receiver hands its sentences over one read at a time, and a block of its own for each
    // read (grown in two or three steps) was a third of what the port spent on a read.
    const auto ready = static_cast<std::size_t>(std::max<qint64>(device_->bytesAvailable(), 0));
    // Like the component's input buffer: what finds no room is lost (an overrun).
    const std::size_t waiting = input_.size() - read_;
    const std::size_t room = waiting < kBufferSize ? kBufferSize - waiting : 0;
    const std::size_t take = std::min(room, ready);
    const std::size_t end = input_.size();
    input_.resize(end + take);
    const qint64 got = take > 0 ? device_->read(input_.data() + end, static_cast<qint64>(take)) : 0;
    input_.resize(end + static_cast<std::size_t>(std::max<qint64>(got, 0)));
    if (ready > take) {
        const qint64 skipped = device_->skip(static_cast<qint64>(ready - take));
        lost_ += static_cast<std::size_t>(std::max<qint64>(skipped, 0));
    }
    Dispatch();
}

std::size_t TApdComPort::LongestTriggerText() const {
    std::size_t longest = 1;
    for (const auto& t : dataTriggers_) longest = std::max(longest, t.Text.size());
    return longest;
}

// Whether t's text ends just before input_[end]: the characters before delivered_ are the
// ones scanned since the last trigger fired, which recent_ keeps.
bool TApdComPort::TriggerEndsAt(const DataTrigger& t, std::size_t end) const {
    const std::size_t length = t.Text.size();
    const std::size_t fresh = end - delivered_;
    if (length > fresh + recent_.size()) return false;
    for (std::size_t k = 0; k < length; ++k) {
        std::size_t back = length - k;  // 1 for the text's last character
        char c = back <= fresh ? input_[end - back] : recent_[recent_.size() - (back - fresh)];
        if (!SameChar(c, t.Text[k], t.IgnoreCase)) return false;
    }
    return true;
}

// The data trigger whose text ends first in the characters not yet scanned (the earlier one
// of two ending on the same character), and in end the index just past that text; 0 and end
// unchanged when none does.
std::uint16_t TApdComPort::FindDataTrigger(std::size_t& end) const {
    std::uint16_t fired = 0;
    std::size_t limit = input_.size();
    for (const auto& t : dataTriggers_) {
        if (t.Text.empty()) continue;
        const char last = t.Text.back();
        const char other = t.IgnoreCase ? (Lower(last) == last ? Upper(last) : Lower(last)) : last;
        std::size_t from = delivered_;
        while (from < limit) {
            std::size_t at = input_.find(last, from);
            if (other != last) at = std::min(at, input_.find(other, from));
            if (at == std::string::npos || at >= limit) break;
            if (TriggerEndsAt(t, at + 1)) {
                // A later trigger must end sooner to win.
                limit = at;
                end = at + 1;
                fired = t.Handle;
                break;
            }
            from = at + 1;
        }
    }
    return fired;
}

void TApdComPort::Dispatch() {
    // A handler that runs an event loop (a message box) must not see later characters
    // overtake the line it is handling: the outer pass delivers them in order.
    if (dispatching_) return;
    dispatching_ = true;
    while (DeviceOpen() && delivered_ < input_.size()) {
        std::size_t end = input_.size();
        std::uint16_t fired = FindDataTrigger(end);
        if (fired != 0) {
            recent_.clear();
        } else {
            // Only the tail can still begin a trigger text.
            const std::size_t keep = 4 * LongestTriggerText() + 64;
            const std::size_t from = std::max(delivered_, end > keep ? end - keep : 0);
            recent_.append(input_, from, end - from);
            if (recent_.size() > keep) recent_.erase(0, recent_.size() - keep);
        }
        delivered_ = end;
        int waiting = static_cast<int>(delivered_ - read_);
        if (triggerLength_ > 0 && waiting >= triggerLength_ && OnTriggerAvail) OnTriggerAvail(waiting);
        if (fired != 0 && DeviceOpen() && OnTriggerData) OnTriggerData(fired);
    }
    if (read_ > 0) {
        input_.erase(0, read_);
        delivered_ -= read_;
        read_ = 0;
    }
    dispatching_ = false;
}

void TApdComPort::DeviceFailed() {
    if (!DeviceOpen()) return;
    // Qt reports a lost device on every turn of the event loop until it is closed: take the
    // first report, stop listening and close once the report has unwound.
    failing_ = true;
    ++losses_;
    disconnect(device_, nullptr, this, nullptr);
    QMetaObject::invokeMethod(this, [this] {
        if (failing_) CloseDevice();
    }, Qt::QueuedConnection);
}

void TApdComPort::CloseDevice() {
    if (device_) {
        disconnect(device_, nullptr, this, nullptr);
        device_->close();
        device_->deleteLater();
        device_ = nullptr;
    }
    failing_ = false;
    input_.clear();
    read_ = delivered_ = 0;
    recent_.clear();
}
