// A wave clip read for the sound server: every encoding a WAV container holds that libsndfile
// decodes (PCM of any width, float, IMA and MS ADPCM, mu-law, A-law, GSM 6.10), as 16-bit
// samples. Reading may wait on the disk, so the player reads on a thread of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TWaveClip {
    int Rate = 0;
    int Channels = 0;
    std::vector<std::int16_t> Samples;  // interleaved, the channels of a frame side by side

    std::int64_t Frames() const { return Channels > 0 ? static_cast<std::int64_t>(Samples.size()) / Channels : 0; }
    std::int64_t LengthUs() const { return Rate > 0 ? Frames() * 1000000 / Rate : 0; }
};

// Why a clip cannot be played: what the user is told.
enum class TClipFault {
    None,
    Missing,      // no such file
    Unreadable,   // there, but it cannot be opened or read
    NotPlayable,  // not a wave clip (or no samples, or longer than kMaxClipSeconds)
};

// A longer clip would keep the spoken cues waiting beyond reason and its samples would take
// hundreds of megabytes: it is refused as not playable.
constexpr int kMaxClipSeconds = 600;

struct TClipRead {
    TClipFault Fault = TClipFault::None;
    std::shared_ptr<const TWaveClip> Clip;  // when Fault is None
    std::uint64_t BytesRead = 0;            // what was taken from the file
};

TClipRead ReadWaveClip(const std::string& file);
