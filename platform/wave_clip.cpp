#include "wave_clip.h"

#include <fcntl.h>
#include <pulse/sample.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

// The file as libsndfile reads it, through a descriptor of our own: what was read is counted,
// and an open that fails tells a missing file from one that cannot be read.
struct TClipFile {
    int Fd = -1;
    std::uint64_t BytesRead = 0;
};

TClipFile& File(void* user) { return *static_cast<TClipFile*>(user); }

sf_count_t Length(void* user) {
    struct stat st{};
    return ::fstat(File(user).Fd, &st) == 0 ? static_cast<sf_count_t>(st.st_size) : -1;
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) { return ::lseek(File(user).Fd, offset, whence); }

sf_count_t Read(void* into, sf_count_t bytes, void* user) {
    TClipFile& file = File(user);
    sf_count_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::read(file.Fd, static_cast<char*>(into) + done, static_cast<std::size_t>(bytes - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    file.BytesRead += static_cast<std::uint64_t>(done);
    return done;
}

sf_count_t NoWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return ::lseek(File(user).Fd, 0, SEEK_CUR); }

bool InWaveContainer(const SF_INFO& info) {
    const int container = info.format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX;
}

// What the sound server can be given.
bool Playable(const SF_INFO& info) {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(info.samplerate),
                              static_cast<std::uint8_t>(info.channels)};
    return info.channels > 0 && info.channels <= static_cast<int>(PA_CHANNELS_MAX) && info.samplerate > 0 &&
           pa_sample_spec_valid(&spec) && info.frames > 0 &&
           info.frames <= static_cast<sf_count_t>(info.samplerate) * kMaxClipSeconds;
}

// Every encoding is read as fractions of full scale (libsndfile's own conversion, exact for
// 16-bit samples) and put to 16 bits here: libsndfile's reading of float samples as integers
// either leaves them unscaled or scales them to the file's peak.
std::int16_t Sample16(float v) {
    return static_cast<std::int16_t>(std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L));
}

TClipFault Decode(SNDFILE* sound, const SF_INFO& info, TWaveClip& clip) {
    if (!InWaveContainer(info) || !Playable(info)) return TClipFault::NotPlayable;
    clip.Rate = info.samplerate;
    clip.Channels = info.channels;
    const auto channels = static_cast<std::size_t>(info.channels);
    clip.Samples.reserve(static_cast<std::size_t>(info.frames) * channels);
    constexpr sf_count_t kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
    // A clip cut short keeps the samples it holds.
    for (sf_count_t left = info.frames; left > 0;) {
        const sf_count_t frames = sf_readf_float(sound, chunk.data(), std::min(left, kChunkFrames));
        if (frames <= 0) break;
        for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * channels; ++i)
            clip.Samples.push_back(Sample16(chunk[i]));
        left -= frames;
    }
    return clip.Samples.empty() ? TClipFault::NotPlayable : TClipFault::None;
}

}  // namespace

TClipRead ReadWaveClip(const std::string& file) {
    TClipRead read;
    TClipFile source;
    source.Fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (source.Fd < 0) {
        read.Fault = errno == ENOENT || errno == ENOTDIR ? TClipFault::Missing : TClipFault::Unreadable;
        return read;
    }
    SF_VIRTUAL_IO io{Length, Seek, Read, NoWrite, Tell};
    SF_INFO info{};
    auto clip = std::make_shared<TWaveClip>();
    if (SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &source)) {
        read.Fault = Decode(sound, info, *clip);
        sf_close(sound);
    } else {
        read.Fault = TClipFault::NotPlayable;
    }
    ::close(source.Fd);
    read.BytesRead = source.BytesRead;
    if (read.Fault == TClipFault::None) read.Clip = std::move(clip);
    return read;
}
