#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "media_player.h"
#include "qt_pump.h"
#include "services.h"
#include "test_support.h"

namespace {

// A short mono 8 kHz 16-bit wave file of silence.
std::string SilentWave(int samples) {
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return s;
    };
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
           le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.OnEnd = [this] { ++ends; };
    }
    TempFolder folder;
    TMediaPlayer player;
    int ends = 0;
};

}  // namespace

TEST_F(MediaPlayerTest, AMissingClipEndsAtOnce) {
    player.Play(folder / "left.wav");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.FileName(), folder / "left.wav");
    player.Stop();  // nothing plays: no second end
    EXPECT_EQ(ends, 1);
}

TEST_F(MediaPlayerTest, EveryClipEndsExactlyOnce) {
    WriteAll(folder / "OnTrack.wav", SilentWave(400));
    player.Play(folder / "OnTrack.wav");
    if (!TMediaPlayer::AudioOutputAvailable()) {
        EXPECT_EQ(ends, 1);  // nothing to hear it on
    } else {
        ASSERT_TRUE(PumpUntil([&] { return ends > 0; }));
    }
    EXPECT_FALSE(player.Playing());
    PumpFor(100);
    EXPECT_EQ(ends, 1);

    // A clip that replaces another ends the first; stopping ends the second.
    player.Play(folder / "OnTrack.wav");
    player.Play(folder / "OnTrack.wav");
    player.Stop();
    PumpFor(100);
    EXPECT_EQ(ends, 3);
}

TEST_F(MediaPlayerTest, ThePlayerLeavesTheServicesWhenItGoes) {
    auto* installed = new TMediaPlayer;
    InstallMediaPlayer(installed);
    EXPECT_EQ(&MediaPlayer(), installed);
    delete installed;
    EXPECT_NE(&MediaPlayer(), installed);
    int builtInEnds = 0;
    MediaPlayer().OnEnd = [&] { ++builtInEnds; };
    MediaPlayer().Play(folder / "left.wav");
    EXPECT_EQ(builtInEnds, 1);
    MediaPlayer().OnEnd = nullptr;
}
