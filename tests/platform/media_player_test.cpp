#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/services.h"
#include "clip_output_double.h"
#include "media_player.h"
#include "qt_pump.h"
#include "sound_servers.h"
#include "test_support.h"
#include "wave_clip.h"

namespace {

using Calls = std::vector<std::string>;

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallDialogService(&dialogs);
        auto made = std::make_unique<ClipOutputDouble>();
        output = made.get();
        player.SetOutput(std::move(made));
        player.OnEnd = [this] { ++ends; };
        WriteAll(clip, WaveFileBytes(300));
    }
    void TearDown() override { InstallDialogService(nullptr); }
    // The clip is read on a thread of its own: plays it and waits until it went to the output
    // or ended.
    bool PlayAndRead(const std::string& file) {
        const std::size_t calls = output->Calls.size();
        player.Play(file);
        return PumpUntil([&] { return output->Calls.size() > calls || !player.Playing(); });
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& m : dialogs.Messages) {
            EXPECT_EQ(m.Kind, TMsgKind::Warning) << m.Text;
            texts.push_back(m.Text);
        }
        return texts;
    }

    ScriptedDialogs dialogs;
    TempFolder folder;
    std::string clip = folder / "left.wav";
    TMediaPlayer player;
    ClipOutputDouble* output = nullptr;
    int ends = 0;
};

}  // namespace

TEST_F(MediaPlayerTest, AClipEndsOnceWhenTheOutputHasPlayedIt) {
    player.Play(clip);
    EXPECT_TRUE(player.Playing()) << "plays while it is read";
    ASSERT_TRUE(PumpUntil([&] { return !output->Calls.empty(); }));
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
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(MediaPlayerTest, AClipThatCannotPlayEndsAndIsToldOnce) {
    WriteAll(folder / "header.wav", "RIFF");
    WriteAll(folder / "locked.wav", WaveFileBytes(300));
    std::filesystem::create_directory(folder / "folder.wav");
    DiskFaults faults;
    faults.Unreadable(folder / "locked.wav");
    const std::string notPlayable = " cannot be played: it is not a wave clip of ten minutes or less !";
    struct Case {
        const char* what;
        std::string file;
        bool outputFails;
        Calls calls;
        std::string box;
    } cases[] = {
        {"missing file", folder / "right.wav", false, {}, "Sound clip " + folder / "right.wav" + " not found !"},
        {"unreadable", folder / "locked.wav", false, {}, "Sound clip " + folder / "locked.wav" + " cannot be read !"},
        {"not a wave clip", folder / "header.wav", false, {}, "Sound clip " + folder / "header.wav" + notPlayable},
        {"a folder", folder / "folder.wav", false, {}, "Sound clip " + folder / "folder.wav" + notPlayable},
        // No server, no device: the output's own notice, and nothing the user is told at
        // every cue (the program has always played on without sound).
        {"the output cannot play it", clip, true, {"start 300"}, ""},
    };
    for (const Case& c : cases) {
        ends = 0;
        output->Calls.clear();
        dialogs.Messages.clear();
        output->FailAtStart = c.outputFails;
        player.Play(c.file);
        ASSERT_TRUE(PumpUntil([&] { return !player.Playing(); })) << c.what;
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(player.Bound().Running()) << c.what;
        EXPECT_EQ(player.FileName(), c.file) << c.what;
        EXPECT_EQ(output->Calls, c.calls) << c.what;
        EXPECT_EQ(Boxes(), c.box.empty() ? Calls{} : Calls{c.box}) << c.what;
    }
}

TEST_F(MediaPlayerTest, EachNameIsToldOnceUntilItPlays) {
    const std::string missing = folder / "approach.wav", other = folder / "select.wav";
    auto playToEnd = [&](const std::string& file) {
        ASSERT_TRUE(PlayAndRead(file));
        output->End();
        ASSERT_FALSE(player.Playing());
    };
    // At every fix the same missing cue: one box; the cue ends each time.
    for (int fix = 0; fix < 3; ++fix) ASSERT_NO_FATAL_FAILURE(playToEnd(missing));
    ASSERT_NO_FATAL_FAILURE(playToEnd(other));
    ASSERT_NO_FATAL_FAILURE(playToEnd(missing));
    EXPECT_EQ(ends, 5);
    const Calls told = {"Sound clip " + missing + " not found !", "Sound clip " + other + " not found !"};
    EXPECT_EQ(Boxes(), told);
    // Once it has played, its loss is told again.
    WriteAll(missing, WaveFileBytes(200));
    ASSERT_NO_FATAL_FAILURE(playToEnd(missing));
    std::filesystem::remove(missing);
    for (int fix = 0; fix < 2; ++fix) ASSERT_NO_FATAL_FAILURE(playToEnd(missing));
    EXPECT_EQ(Boxes(), (Calls{told[0], told[1], told[0]}));
    EXPECT_EQ(output->Calls, Calls{"start 200"});
}

TEST_F(MediaPlayerTest, ANewClipOrAStopEndsTheClipThatPlays) {
    ASSERT_TRUE(PlayAndRead(clip));
    player.Play(clip);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.Playing());
    ASSERT_TRUE(PumpUntil([&] { return output->Calls.size() == 3; }));
    player.Stop();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(output->Calls, (Calls{"start 300", "stop", "start 300", "stop"}));

    // A clip replaced or stopped while it is read never reaches the output.
    output->Calls.clear();
    WriteAll(folder / "long.wav", WaveFileBytes(1250));
    player.Play(clip);
    EXPECT_EQ(ends, 2);
    ASSERT_TRUE(PlayAndRead(folder / "long.wav"));
    EXPECT_EQ(ends, 3);
    player.Play(clip);
    player.Stop();
    EXPECT_EQ(ends, 5);
    PumpFor(100);  // the readings of the stopped clip come back
    EXPECT_EQ(output->Calls, (Calls{"start 1250", "stop"}));

    // A new output takes over from one that still plays: the clip ends.
    player.Play(clip);
    player.SetOutput(std::make_unique<ClipOutputDouble>());
    EXPECT_EQ(ends, 6);
}

TEST_F(MediaPlayerTest, AClipWhoseEndNeverComesIsStoppedAtItsBound) {
    WriteAll(folder / "long.wav", WaveFileBytes(1250));
    const int margin = TMediaPlayer::kLatencyMarginMs;
    EXPECT_GE(margin, 1500) << "a slow sound server's latency";
    for (const auto& [file, length] : {std::pair{clip, 300}, std::pair{folder / "long.wav", 1250}}) {
        ends = 0;
        output->Calls.clear();
        player.Play(file);
        // Reading is bound too: a disk that hangs keeps no cue waiting.
        EXPECT_EQ(player.Bound().Interval(), margin) << file;
        ASSERT_TRUE(PumpUntil([&] { return !output->Calls.empty(); })) << file;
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
    // A reading that has not come back by the bound: the clip ends, and the reading, when it
    // comes, plays nothing.
    player.Play(clip);
    player.Bound().OnTimer();
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(player.Playing());
    PumpFor(100);
    EXPECT_EQ(output->Calls.size(), 2u);
}

TEST_F(MediaPlayerTest, ThePlayerLeavesTheServicesWhenItGoes) {
    auto* installed = new TMediaPlayer(nullptr, std::make_unique<ClipOutputDouble>());
    InstallMediaPlayer(installed);
    EXPECT_EQ(&MediaPlayer(), installed);
    installed->Play(clip);
    delete installed;  // while the clip is read
    EXPECT_NE(&MediaPlayer(), installed);
    int builtInEnds = 0;
    MediaPlayer().OnEnd = [&] { ++builtInEnds; };
    MediaPlayer().Play(clip);
    EXPECT_EQ(builtInEnds, 1);
    MediaPlayer().OnEnd = nullptr;
    PumpFor(100);  // the reading comes back to no player
}

namespace {

// The tone of the clips in clips/: 200 ms of a 25 Hz square wave at about 8192.
struct Tone {
    std::int64_t frames;
    int mean;  // of the samples' size over the first half-wave, channel 1
};

Tone ToneOf(const TWaveClip& clip) {
    const std::int64_t half = clip.Rate / 50;  // 20 ms
    long long sum = 0;
    for (std::int64_t f = half / 4; f < half * 3 / 4; ++f) sum += std::abs(clip.Samples[f * clip.Channels]);
    return {clip.Frames(), static_cast<int>(sum / (half / 2))};
}

}  // namespace

TEST(WaveClip, EveryEncodingOfAWaveClipIsRead) {
    struct Case {
        const char* file;
        int rate, channels;
        std::int64_t frames;  // the compressed ones fill their last block
    } cases[] = {
        {"pcm-u8-11025", 11025, 1, 2205}, {"pcm-s16-stereo", 8000, 2, 1600}, {"pcm-s24", 8000, 1, 1600},
        {"pcm-s32", 8000, 1, 1600},       {"float32", 8000, 1, 1600},        {"float64", 8000, 1, 1600},
        {"ima-adpcm", 8000, 1, 2020},     {"ms-adpcm", 8000, 1, 2000},       {"u-law", 8000, 1, 1600},
        {"a-law", 8000, 1, 1600},         {"gsm", 8000, 1, 1920},
    };
    for (const Case& c : cases) {
        const TClipRead read = ReadWaveClip(FixturePath(std::string("platform/clips/") + c.file + ".wav"));
        ASSERT_EQ(read.Fault, TClipFault::None) << c.file;
        ASSERT_TRUE(read.Clip) << c.file;
        EXPECT_EQ(read.Clip->Rate, c.rate) << c.file;
        EXPECT_EQ(read.Clip->Channels, c.channels) << c.file;
        const Tone tone = ToneOf(*read.Clip);
        EXPECT_EQ(tone.frames, c.frames) << c.file;
        // Decoded to the tone's level, neither left at the encoded bytes nor scaled wrong.
        EXPECT_NEAR(tone.mean, 8192, 2000) << c.file;
        EXPECT_GT(read.BytesRead, 0u) << c.file;
    }
    // A clip cut short of its samples' size keeps the samples it holds.
    TempFolder folder;
    WriteAll(folder / "cut.wav", WaveFileBytes(300).substr(0, 44 + 1600));
    const TClipRead cut = ReadWaveClip(folder / "cut.wav");
    ASSERT_TRUE(cut.Clip);
    EXPECT_EQ(cut.Clip->LengthUs(), 100000);
}

TEST(WaveClip, WhatIsNotAPlayableWaveClipIsRefused) {
    TempFolder folder;
    const std::string pcm(4, '\x01');
    std::string noData = WaveBytes(1, 1, 8000, 16, pcm);
    noData.replace(36, 4, "junk");
    const std::pair<const char*, std::string> cases[] = {
        {"a RIFF header alone", "RIFF"},
        {"an MP3 file", "ID3\x03" + std::string(100, '\0')},
        {"no samples chunk", noData},
        {"no samples", WaveBytes(1, 1, 8000, 16, "")},
        {"no channels", WaveBytes(1, 0, 8000, 16, pcm)},
        {"a rate of 0", WaveBytes(1, 1, 0, 16, pcm)},
        {"an unknown encoding", WaveBytes(0x1234, 1, 8000, 16, pcm)},
        // libsndfile reads it, but it is no wave clip.
        {"an AIFF file", ReadAll(FixturePath("platform/clips/aiff.wav"))},
    };
    for (const auto& [what, bytes] : cases) {
        WriteAll(folder / "clip.wav", bytes);
        const TClipRead read = ReadWaveClip(folder / "clip.wav");
        EXPECT_EQ(read.Fault, TClipFault::NotPlayable) << what;
        EXPECT_FALSE(read.Clip) << what;
    }
    EXPECT_EQ(ReadWaveClip(folder / "missing.wav").Fault, TClipFault::Missing);
    EXPECT_EQ(ReadWaveClip(folder / "clip.wav/under").Fault, TClipFault::Missing);
    std::filesystem::create_directory(folder / "folder.wav");
    EXPECT_EQ(ReadWaveClip(folder / "folder.wav").Fault, TClipFault::NotPlayable);

    // Ten minutes play; a clip a moment longer is refused from its header, unread.
    for (const int seconds : {kMaxClipSeconds, kMaxClipSeconds + 1}) {
        const std::uint32_t samples = 8000u * static_cast<std::uint32_t>(seconds);
        std::string header = WaveBytes(1, 1, 8000, 8, "");
        header.replace(40, 4, std::string{static_cast<char>(samples & 0xFF), static_cast<char>(samples >> 8 & 0xFF),
                                          static_cast<char>(samples >> 16 & 0xFF), static_cast<char>(samples >> 24)});
        MakeSparseFile(folder / "long.wav", 44 + samples);
        {
            std::fstream f(folder / "long.wav", std::ios::in | std::ios::out | std::ios::binary);
            f.write(header.data(), static_cast<std::streamsize>(header.size()));
        }
        const TClipRead read = ReadWaveClip(folder / "long.wav");
        if (seconds == kMaxClipSeconds) {
            ASSERT_TRUE(read.Clip);
            EXPECT_EQ(read.Clip->LengthUs(), std::int64_t{kMaxClipSeconds} * 1000000);
        } else {
            EXPECT_EQ(read.Fault, TClipFault::NotPlayable);
            EXPECT_LT(read.BytesRead, 100000u);
        }
    }
}

TEST(MediaPlayerWithoutSoundServer, EveryClipEndsByTheOutputsOwnNotice) {
    if (AudioOutputAvailable())
        GTEST_SKIP() << "a sound server answers (PULSE_SERVER=" << qgetenv("PULSE_SERVER").toStdString()
                     << "); ctest runs this once more where none does";
    TempFolder folder;
    auto made = std::make_unique<CountedOutput>();
    CountedOutput& output = *made;
    TMediaPlayer player(nullptr, std::move(made));
    int ends = 0;
    player.OnEnd = [&] { ++ends; };
    // Each clip is tried afresh: nothing learnt from the one before keeps the next one back.
    WriteAll(folder / "left.wav", WaveFileBytes(300));
    for (int clip = 1; clip <= 3; ++clip) {
        player.Play(folder / "left.wav");
        ASSERT_TRUE(PumpUntil([&] { return ends == clip; })) << clip;
        EXPECT_EQ(output.Starts, clip) << clip;
        EXPECT_EQ(output.Notices, clip) << "left to the bound";
    }
}
