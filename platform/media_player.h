// The program's wave-clip player: one clip plays at a time, and every end of a clip (played
// out, replaced by the next, stopped, missing, not a wave clip it can play, no sound server or
// output device, lost on the way to the server) calls OnEnd exactly once, so that whoever
// waits for the end is never left waiting. A clip whose end has not come by its length and the
// latency of a slow sound server is stopped and ended, so that no lost notice keeps the spoken
// cues silent. A clip that is missing or cannot be played is told to the user once per file
// name, in a warning box, until that name plays again.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "base/services.h"
#include "sound_server.h"
#include "timer.h"
#include "wave_clip.h"

class TMediaPlayer : public QObject, public IMediaPlayer {
public:
    // What a clip may take beyond its length before it is stopped: the sound server's latency
    // (PulseAudio holds up to 2 s in a sink that plays nothing else; a slow server 1.5 s) and
    // the opening of its stream. It is also the bound of the clip's reading.
    static constexpr int kLatencyMarginMs = 2500;

    // Without an output the player plays through the sound server.
    explicit TMediaPlayer(QObject* parent = nullptr, std::unique_ptr<IClipOutput> output = nullptr);
    // Uninstalls itself from the services when it is the installed player.
    ~TMediaPlayer() override;

    // The clip is read on a thread of its own and then played; until then it plays already.
    void Play(const std::string& file) override;
    void Stop() override;

    // Plays on `output` from now on (ends the clip that plays).
    void SetOutput(std::unique_ptr<IClipOutput> output);

    const std::string& FileName() const { return fileName_; }
    bool Playing() const override { return playing_; }
    // Runs while a clip plays: at its interval the clip is stopped and ended.
    TTimer& Bound() { return bound_; }

private:
    struct TReadLink;
    void StartReading(const std::string& file, std::uint64_t clip);
    void WasRead(std::uint64_t clip, const TClipRead& read);
    void Ended();
    void DetachOutput();

    std::unique_ptr<IClipOutput> output_;
    std::shared_ptr<TReadLink> link_;
    TTimer bound_;
    std::string fileName_;
    bool playing_ = false;
    bool handedOver_ = false;  // the clip that plays went to the output
    std::uint64_t clip_ = 0;   // the clip that plays, counted from the first
    std::set<std::string> reported_;
};
