#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clip_output_double.h"
#include "media_player.h"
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
        WriteAll(clip, "RIFF");
    }
    TempFolder folder;
    std::string clip = folder / "left.wav";
    TMediaPlayer player;
    ClipOutputDouble* output = nullptr;
    int ends = 0;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(MediaPlayerTest, AClipEndsOnceWithTheOutputsEndOrFailureNotice) {
    struct Case {
        const char* what;
        std::function<void(ClipOutputDouble&)> notice;
    } cases[] = {
        {"played out", [](ClipOutputDouble& o) { o.Notice(QMediaPlayer::EndOfMedia); }},
        {"invalid media", [](ClipOutputDouble& o) { o.Notice(QMediaPlayer::InvalidMedia); }},
        {"playback error", [](ClipOutputDouble& o) { o.Fail(QMediaPlayer::ResourceError); }},
    };
    for (const Case& c : cases) {
        ends = 0;
        output->Calls.clear();
        player.Play(clip);
        // What comes on the way to the end is not the end.
        for (auto status : {QMediaPlayer::LoadingMedia, QMediaPlayer::LoadedMedia, QMediaPlayer::BufferingMedia,
                            QMediaPlayer::BufferedMedia, QMediaPlayer::StalledMedia})
            output->Notice(status);
        EXPECT_EQ(ends, 0) << c.what;
        EXPECT_TRUE(player.Playing()) << c.what;
        c.notice(*output);
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(player.Playing()) << c.what;
        // A notice after the end, and a stop with nothing playing, end nothing more.
        output->Notice(QMediaPlayer::EndOfMedia);
        output->Fail(QMediaPlayer::ResourceError);
        player.Stop();
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_EQ(output->Calls, (Calls{"source " + clip, "play"})) << c.what;
    }
}

TEST_F(MediaPlayerTest, AClipThatCannotPlayEndsAtOnce) {
    struct Case {
        const char* what;
        std::string file;
        bool audioDevice;
        QMediaPlayer::Error openError;
        Calls calls;
    } cases[] = {
        {"missing file", folder / "right.wav", true, QMediaPlayer::NoError, {}},
        {"no audio device", clip, false, QMediaPlayer::NoError, {}},
        {"cannot be opened", clip, true, QMediaPlayer::FormatError, {"source " + clip}},
    };
    for (const Case& c : cases) {
        ends = 0;
        output->Calls.clear();
        output->AudioDevice = c.audioDevice;
        output->OpenError = c.openError;
        player.Play(c.file);
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(player.Playing()) << c.what;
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
    EXPECT_EQ(output->Calls, (Calls{"source " + clip, "play", "stop", "source " + clip, "play", "stop"}));

    // A new output takes over from one that still plays: the clip ends.
    player.Play(clip);
    player.SetOutput(std::make_unique<ClipOutputDouble>());
    EXPECT_EQ(ends, 3);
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

TEST(MediaPlayerOnQt, AClipEndsEvenWithoutAnAudioDevice) {
    // The real output: on a machine without sound a clip must still give its end notice.
    TempFolder folder;
    TMediaPlayer player;
    int ends = 0;
    player.OnEnd = [&] { ++ends; };
    player.Play(folder / "missing.wav");
    EXPECT_EQ(ends, 1);
    if (!TMediaPlayer::AudioOutputAvailable()) {
        WriteAll(folder / "left.wav", "RIFF");
        player.Play(folder / "left.wav");
        EXPECT_EQ(ends, 2);
    }
}
