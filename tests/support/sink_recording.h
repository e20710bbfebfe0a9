// What the sound server's sink plays, recorded from its monitor by PulseAudio's parec, and
// how much of it was a clip's tone rather than silence. For the tests that play through the
// sound server scripts/test starts (PULSE_SERVER names it; they skip without one), or through
// a server of their own (sound_servers.h), whose sink is named alike.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QtGlobal>
#include <cstdint>
#include <cstdlib>

#include "qt_pump.h"

inline bool SoundServerGiven() { return !qEnvironmentVariableIsEmpty("PULSE_SERVER"); }

class SinkRecording {
public:
    SinkRecording() {
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput, [this] { Take(parec_.readAllStandardOutput()); });
        parec_.start("parec", {"--raw", "--device=@DEFAULT_MONITOR@", "--format=s16le", "--rate=8000", "--channels=1",
                               "--latency-msec=20"});
    }
    ~SinkRecording() {
        parec_.kill();
        parec_.waitForFinished();
    }
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    // Waits until the recording runs, so that no sound played after this is missed.
    bool Started() {
        return PumpUntil([this] { return frames_ > 0 || parec_.state() == QProcess::NotRunning; }) && frames_ > 0;
    }
    // Milliseconds of tone heard so far.
    int ToneMs() const { return static_cast<int>(tone_ * 1000 / kRate); }
    bool WaitForToneMs(int ms) {
        return PumpUntil([&] { return ToneMs() >= ms; }, 20000);
    }
    // Waits for `ms` milliseconds of silence after the last tone heard.
    bool WaitForSilenceMs(int ms) {
        return PumpUntil([&] { return silentRun_ * 1000 / kRate >= ms; }, 20000);
    }

private:
    static constexpr long long kRate = 8000;
    // Tone is told from silence over 10 ms at a time, by the mean of the samples' size: the test
    // clips' square wave stands at about +-8000, and survives every encoding (a lossy one
    // rounds its edges and rings on its plateaus) and the server's resampling well above this.
    static constexpr int kWindow = kRate / 100;
    static constexpr long long kToneMean = 2500;

    void Take(const QByteArray& bytes) {
        pending_ += bytes;
        const qsizetype whole = pending_.size() / 2 * 2;
        for (qsizetype i = 0; i < whole; i += 2) {
            const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(pending_[i]) |
                                                     static_cast<unsigned char>(pending_[i + 1]) << 8);
            ++frames_;
            windowSum_ += std::abs(v);
            if (++windowFrames_ < kWindow) continue;
            const bool tone = windowSum_ / kWindow > kToneMean;
            tone_ += tone ? kWindow : 0;
            silentRun_ = tone ? 0 : silentRun_ + kWindow;
            windowSum_ = 0;
            windowFrames_ = 0;
        }
        pending_.remove(0, whole);
    }

    QProcess parec_;
    QByteArray pending_;
    long long frames_ = 0, tone_ = 0, silentRun_ = 0, windowSum_ = 0;
    int windowFrames_ = 0;
};
