// The program's wave-clip player: one clip plays at a time, and every end of a clip (played
// out, replaced by the next, stopped, missing, not a wave clip, no sound device, lost on the
// way to the sound server) calls OnEnd exactly once, so that whoever waits for the end is
// never left waiting. A clip whose end has not come by its length and the latency of a slow
// sound server is stopped and ended, so that no lost notice keeps the spoken cues silent.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/services.h"
#include "timer.h"

// A wave clip's samples, ready for the sound output: whole frames of PCM or float samples.
struct TWaveClip {
    QAudioFormat Format;
    QByteArray Samples;
    qint64 LengthUs() const;
};

// Reads a wave (RIFF WAVE) file of 8-, 16-, 24- or 32-bit PCM or 32-bit float samples.
// Nothing when the file is missing, is not such a clip or holds no samples.
std::optional<TWaveClip> ReadWaveClip(const std::string& file);

// The sound output the player drives. Start plays a clip from its start; OnEnd comes once
// when its last sample has played, or when the output cannot play it. After Stop, or after
// the next Start, the clip before gives no notice. Tests put a double in its place.
class IClipOutput {
public:
    virtual ~IClipOutput() = default;
    virtual bool HasAudioDevice() const = 0;
    virtual void Start(const TWaveClip& clip) = 0;
    virtual void Stop() = 0;

    std::function<void()> OnEnd;
};

// The output the player plays on unless it is given another: through the sound server, on a
// thread of its own.
std::unique_ptr<IClipOutput> MakeSoundServerOutput();

class TMediaPlayer : public QObject, public IMediaPlayer {
public:
    // What a clip may take beyond its length before it is stopped: the sound server's latency
    // (PulseAudio holds up to 2 s in a sink that plays nothing else; a slow server 1.5 s) and
    // the opening of its stream.
    static constexpr int kLatencyMarginMs = 2500;

    // Without an output the player plays through the sound server, on a thread of its own.
    explicit TMediaPlayer(QObject* parent = nullptr, std::unique_ptr<IClipOutput> output = nullptr);
    // Uninstalls itself from the services when it is the installed player.
    ~TMediaPlayer() override;

    void Play(const std::string& file) override;
    void Stop() override;

    // Plays on `output` from now on (ends the clip that plays).
    void SetOutput(std::unique_ptr<IClipOutput> output);

    // An audio output device to hear clips on exists. Asks Qt on the calling thread, which
    // waits for a sound server that has hung: the player itself asks on its sound thread.
    static bool AudioOutputAvailable();

    const std::string& FileName() const { return fileName_; }
    bool Playing() const override { return playing_; }
    // Runs while a clip plays: at its interval the clip is stopped and ended.
    TTimer& Bound() { return bound_; }

private:
    void Ended();
    void DetachOutput();

    std::unique_ptr<IClipOutput> output_;
    TTimer bound_;
    std::string fileName_;
    bool playing_ = false;
};
