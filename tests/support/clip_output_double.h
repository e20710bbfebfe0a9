// A sound output for the media player in tests: it records what the player asks of it and
// gives the end notice when the test says so, as a sound server would; and wave files to play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sound_server.h"

class ClipOutputDouble : public IClipOutput {
public:
    bool FailAtStart = false;  // the output cannot play the clip it is given
    std::vector<std::string> Calls;  // "start <length in ms>", "stop"

    void Start(std::shared_ptr<const TWaveClip> clip) override {
        Calls.push_back("start " + std::to_string(clip->LengthUs() / 1000));
        if (FailAtStart) End();
    }
    void Stop() override { Calls.push_back("stop"); }

    void End() {
        if (OnEnd) OnEnd();
    }
};

// The sound server's output, its own end notices counted apart from the ends of the bound.
class CountedOutput : public IClipOutput {
public:
    CountedOutput() {
        real_->OnEnd = [this] {
            ++Notices;
            if (OnEnd) OnEnd();
        };
    }
    void Start(std::shared_ptr<const TWaveClip> clip) override {
        ++Starts;
        real_->Start(std::move(clip));
    }
    void Stop() override { real_->Stop(); }
    int Starts = 0;   // clips handed to the server's output
    int Notices = 0;  // ends the output gave

private:
    std::unique_ptr<IClipOutput> real_ = MakeSoundServerOutput();
};

// The bytes of a wave file: its format chunk, any chunks given before the samples, and the
// samples' chunk.
inline std::string WaveBytes(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                             const std::string& samples, const std::string& chunksBefore = "") {
    std::string b;
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    auto u16 = [&b](std::uint32_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8 & 0xFF);
    };
    const std::uint32_t frame = channels * bits / 8u;
    b += "RIFF";
    u32(static_cast<std::uint32_t>(36 + chunksBefore.size() + samples.size()));
    b += "WAVEfmt ";
    u32(16);
    u16(tag);
    u16(channels);
    u32(rate);
    u32(rate * frame);
    u16(frame);
    u16(bits);
    b += chunksBefore + "data";
    u32(static_cast<std::uint32_t>(samples.size()));
    return b + samples;
}

// A mono 16-bit wave file of `ms` milliseconds at 8000 Hz: a square wave, so that a recording
// of what was played tells the clip from silence.
inline std::string WaveFileBytes(int ms) {
    std::string samples;
    for (int i = 0; i < 8 * ms; ++i) {
        const auto v = static_cast<std::uint16_t>(i / 160 % 2 ? 8000 : -8000);
        samples += static_cast<char>(v & 0xFF);
        samples += static_cast<char>(v >> 8);
    }
    return WaveBytes(1, 1, 8000, 16, samples);
}
