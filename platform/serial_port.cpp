#include "serial_port.h"

#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/files.h"

namespace fs = std::filesystem;

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWith(const std::string& s, const std::string& tail, bool ignoreCase) {
    if (tail.empty() || tail.size() > s.size()) return false;
    std::size_t off = s.size() - tail.size();
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char a = s[off + i], b = tail[i];
        if (ignoreCase ? Lower(a) != Lower(b) : a != b) return false;
    }
    return true;
}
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
    connect(timer, &QTimer::timeout, this, [this, h] {
        if (OnTriggerTimer) OnTriggerTimer(h);
    });
    timerTriggers_[h] = {timer, 0};
    return h;
}

void TApdComPort::SetTimerTrigger(std::uint16_t handle, int ticks, bool activate) {
    auto it = timerTriggers_.find(handle);
    if (it == timerTriggers_.end()) return;
    it->second.Ticks = ticks;
    QTimer* timer = it->second.Timer;
    timer->stop();
    timer->setInterval(static_cast<int>(std::lround(std::max(ticks, 0) * tickMs_)));
    if (activate) timer->start();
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

int TApdComPort::OutBuffFree() const {
    if (!DeviceOpen()) return 0;
    return static_cast<int>(std::max<qint64>(0, kBufferSize - device_->bytesToWrite()));
}

void TApdComPort::PutString(const std::string& text) {
    if (DeviceOpen()) device_->write(text.data(), static_cast<qint64>(text.size()));
}

void TApdComPort::ReadDevice() {
    if (!DeviceOpen()) return;
    QByteArray bytes = device_->readAll();
    // Like the component's input buffer: what finds no room is lost (an overrun).
    std::size_t waiting = input_.size() - read_;
    std::size_t room = waiting < kBufferSize ? kBufferSize - waiting : 0;
    input_.append(bytes.constData(), std::min(room, static_cast<std::size_t>(bytes.size())));
    Dispatch();
}

std::uint16_t TApdComPort::MatchDataTrigger() {
    for (const auto& t : dataTriggers_) {
        if (EndsWith(recent_, t.Text, t.IgnoreCase)) {
            recent_.clear();
            return t.Handle;
        }
    }
    return 0;
}

void TApdComPort::Dispatch() {
    // A handler that runs an event loop (a message box) must not see later characters
    // overtake the line it is handling: the outer pass delivers them in order.
    if (dispatching_) return;
    dispatching_ = true;
    std::size_t longest = 1;
    for (const auto& t : dataTriggers_) longest = std::max(longest, t.Text.size());
    while (DeviceOpen() && delivered_ < input_.size()) {
        std::uint16_t fired = 0;
        std::size_t i = delivered_;
        while (i < input_.size() && fired == 0) {
            recent_.push_back(input_[i++]);
            // Only the tail matters; trimming now and then keeps the pass linear.
            if (recent_.size() > 4 * longest + 64) recent_.erase(0, recent_.size() - longest);
            fired = MatchDataTrigger();
        }
        delivered_ = i;
        int waiting = static_cast<int>(delivered_ - read_);
        if (triggerLength_ > 0 && waiting >= triggerLength_ && OnTriggerAvail) OnTriggerAvail(waiting);
        if (fired != 0 && DeviceOpen() && OnTriggerData) OnTriggerData(fired);
        longest = 1;
        for (const auto& t : dataTriggers_) longest = std::max(longest, t.Text.size());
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
