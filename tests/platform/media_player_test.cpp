#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clip_output_double.h"
#include "media_player.h"
#include "qt_pump.h"
#include "base/services.h"
#include "test_support.h"

namespace {

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<ClipOutputDouble>();
        output = made.get();
        player.SetOutput(std::move(made));
        player.OnEnd = [this] { ++ends; };
        WriteAll(clip, WaveFileBytes(300));
    }
    TempFolder folder;
    std::string clip = folder / "left.wav";
    TMediaPlayer player;
    ClipOutputDouble* output = nullptr;
    int ends = 0;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(MediaPlayerTest, AClipEndsOnceWhenTheOutputHasPlayedIt) {
    player.Play(clip);
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(output->Calls, Calls{"start 300"});
    output->End();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.Playing());
    EXPECT_FALSE(player.Bound().Running());
    // A notice after the end, and a stop with nothing playing, end nothing more.
    output->End();
    player.Stop();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(output->Calls, Calls{"start 300"});
}

TEST_F(MediaPlayerTest, AClipThatCannotPlayEndsAtOnce) {
    WriteAll(folder / "header.wav", "RIFF");
    struct Case {
        const char* what;
        std::string file;
        bool audioDevice, outputFails;
        Calls calls;
    } cases[] = {
        {"missing file", folder / "right.wav", true, false, {}},
        {"not a wave clip", folder / "header.wav", true, false, {}},
        {"no audio device", clip, false, false, {}},
        {"the output cannot play it", clip, true, true, {"start 300"}},
    };
    for (const Case& c : cases) {
        ends = 0;
        output->Calls.clear();
        output->AudioDevice = c.audioDevice;
        output->FailAtStart = c.outputFails;
        player.Play(c.file);
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(player.Playing()) << c.what;
        EXPECT_FALSE(player.Bound().Running()) << c.what;
        EXPECT_EQ(player.FileName(), c.file) << c.what;
        EXPECT_EQ(output->Calls, c.calls) << c.what;
    }
}

TEST_F(MediaPlayerTest, ANewClipOrAStopEndsTheClipThatPlays) {
    player.Play(clip);
    player.Play(clip);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.Playing());
    player.Stop();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(output->Calls, (Calls{"start 300", "stop", "start 300", "stop"}));

    // A new output takes over from one that still plays: the clip ends.
    player.Play(clip);
    player.SetOutput(std::make_unique<ClipOutputDouble>());
    EXPECT_EQ(ends, 3);
}

TEST_F(MediaPlayerTest, AClipWhoseEndNeverComesIsStoppedAtItsBound) {
    WriteAll(folder / "long.wav", WaveFileBytes(1250));
    const int margin = TMediaPlayer::kLatencyMarginMs;
    EXPECT_GE(margin, 1500) << "a slow sound server's latency";
    for (const auto& [file, length] : {std::pair{clip, 300}, std::pair{folder / "long.wav", 1250}}) {
        ends = 0;
        output->Calls.clear();
        player.Play(file);
        // The clip's length and a slow sound server's latency.
        EXPECT_EQ(player.Bound().Interval(), length + margin) << file;
        ASSERT_TRUE(player.Bound().Running()) << file;
        EXPECT_EQ(ends, 0) << file;
        player.Bound().OnTimer();
        EXPECT_EQ(ends, 1) << file;
        EXPECT_FALSE(player.Playing()) << file;
        EXPECT_FALSE(player.Bound().Running()) << file;
        EXPECT_EQ(output->Calls, (Calls{"start " + std::to_string(length), "stop"})) << file;
        // The notice, should it come after all, ends nothing more.
        output->End();
        EXPECT_EQ(ends, 1) << file;
    }
}

TEST_F(MediaPlayerTest, ThePlayerLeavesTheServicesWhenItGoes) {
    auto* installed = new TMediaPlayer(nullptr, std::make_unique<ClipOutputDouble>());
    InstallMediaPlayer(installed);
    EXPECT_EQ(&MediaPlayer(), installed);
    delete installed;
    EXPECT_NE(&MediaPlayer(), installed);
    int builtInEnds = 0;
    MediaPlayer().OnEnd = [&] { ++builtInEnds; };
    MediaPlayer().Play(clip);
    EXPECT_EQ(builtInEnds, 1);
    MediaPlayer().OnEnd = nullptr;
}

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

}  // namespace

TEST(WaveClip, ReadsTheSamplesAndLengthOfEveryKindOfClip) {
    TempFolder folder;
    const std::string stereo16 = Bytes({1, 0, 2, 0, 3, 0, 4, 0});
    struct Case {
        const char* what;
        std::string bytes;
        QAudioFormat::SampleFormat format;
        int channels, rate;
        std::string samples;
        qint64 lengthUs;
    } cases[] = {
        {"8-bit", WaveBytes(1, 1, 11025, 8, std::string(11025, '\x90')), QAudioFormat::UInt8, 1, 11025,
         std::string(11025, '\x90'), 1000000},
        {"16-bit stereo", WaveBytes(1, 2, 8000, 16, stereo16), QAudioFormat::Int16, 2, 8000, stereo16, 250},
        {"24-bit, widened", WaveBytes(1, 1, 8000, 24, Bytes({1, 2, 3, 4, 5, 6})), QAudioFormat::Int32, 1, 8000,
         Bytes({0, 1, 2, 3, 0, 4, 5, 6}), 250},
        {"32-bit float", WaveBytes(3, 1, 4000, 32, std::string(8, '\0')), QAudioFormat::Float, 1, 4000,
         std::string(8, '\0'), 500},
        {"a chunk before the samples, odd-sized", WaveBytes(1, 2, 8000, 16, stereo16, "LIST" + Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0})),
         QAudioFormat::Int16, 2, 8000, stereo16, 250},
        {"a part frame at the end", WaveBytes(1, 2, 8000, 16, stereo16 + "\x01"), QAudioFormat::Int16, 2, 8000, stereo16, 250},
        {"cut short of its data size", WaveBytes(1, 2, 8000, 16, stereo16).substr(0, 44 + 4), QAudioFormat::Int16, 2, 8000,
         stereo16.substr(0, 4), 125},
    };
    for (const Case& c : cases) {
        WriteAll(folder / "clip.wav", c.bytes);
        const auto clip = ReadWaveClip(folder / "clip.wav");
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->Format.sampleFormat(), c.format) << c.what;
        EXPECT_EQ(clip->Format.channelCount(), c.channels) << c.what;
        EXPECT_EQ(clip->Format.sampleRate(), c.rate) << c.what;
        EXPECT_EQ(clip->Samples.toStdString(), c.samples) << c.what;
        EXPECT_EQ(clip->LengthUs(), c.lengthUs) << c.what;
    }
    // The extensible format's sub-format names the samples.
    std::string ext = WaveBytes(1, 1, 8000, 16, stereo16);
    ext.replace(20, 2, Bytes({0xFE, 0xFF}));
    ext.replace(16, 4, Bytes({26, 0, 0, 0}));
    ext.insert(36, Bytes({8, 0, 16, 0, 4, 0, 0, 0, 1, 0}));
    WriteAll(folder / "clip.wav", ext);
    const auto clip = ReadWaveClip(folder / "clip.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(clip->LengthUs(), 500);
}

TEST(WaveClip, WhatIsNotAPlayableClipIsNothing) {
    TempFolder folder;
    const std::string pcm = Bytes({1, 0, 2, 0});
    std::string noData = WaveBytes(1, 1, 8000, 16, pcm);
    noData.replace(36, 4, "junk");
    const std::pair<const char*, std::string> cases[] = {
        {"a RIFF header alone", "RIFF"},
        {"an MP3 file", "ID3\x03" + std::string(100, '\0')},
        {"ADPCM", WaveBytes(2, 1, 8000, 4, pcm)},
        {"12-bit samples", WaveBytes(1, 1, 8000, 12, pcm)},
        {"no samples chunk", noData},
        {"no samples", WaveBytes(1, 1, 8000, 16, "")},
        {"no channels", WaveBytes(1, 0, 8000, 16, pcm)},
        {"a rate of 0", WaveBytes(1, 1, 0, 16, pcm)},
    };
    for (const auto& [what, bytes] : cases) {
        WriteAll(folder / "clip.wav", bytes);
        EXPECT_FALSE(ReadWaveClip(folder / "clip.wav")) << what;
    }
    EXPECT_FALSE(ReadWaveClip(folder / "missing.wav"));
}

TEST(MediaPlayerOnQt, AClipEndsEvenWithoutAnAudioDevice) {
    // The real output: on a machine without sound a clip must still give its end notice.
    TempFolder folder;
    auto made = std::make_unique<CountedOutput>();
    CountedOutput& output = *made;
    TMediaPlayer player(nullptr, std::move(made));
    int ends = 0;
    player.OnEnd = [&] { ++ends; };
    player.Play(folder / "missing.wav");
    EXPECT_EQ(ends, 1);
    if (!TMediaPlayer::AudioOutputAvailable()) {
        // The first clip ends as soon as the sound thread finds no device, by the output's
        // own notice; every clip after it at once.
        WriteAll(folder / "left.wav", WaveFileBytes(300));
        player.Play(folder / "left.wav");
        ASSERT_TRUE(PumpUntil([&] { return ends == 2; }));
        EXPECT_EQ(output.Notices, 1) << "left to the bound";
        player.Play(folder / "left.wav");
        EXPECT_EQ(ends, 3);
        EXPECT_FALSE(player.Playing());
    }
}
