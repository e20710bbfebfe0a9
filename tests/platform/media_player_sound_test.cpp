// The player through a real sound server: scripts/test starts PulseAudio with a null sink,
// whose monitor the tests record to hear what was played.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>
#include <string>
#include <vector>

#include "clip_output_double.h"
#include "media_player.h"
#include "qt_pump.h"
#include "sink_recording.h"
#include "test_support.h"

namespace {

class MediaPlayerOnSoundServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SoundServerGiven()) GTEST_SKIP() << "no sound server (PULSE_SERVER unset); scripts/test starts one";
        auto made = std::make_unique<CountedOutput>();
        output = made.get();
        player.SetOutput(std::move(made));
        player.OnEnd = [this] { endsAfterMs.push_back(sinceStart.elapsed()); };
        ASSERT_TRUE(TMediaPlayer::AudioOutputAvailable());
        for (int ms : {120, 150, 250, 2000}) WriteAll(Clip(ms), WaveFileBytes(ms));
        recording = std::make_unique<SinkRecording>();
        ASSERT_TRUE(recording->Started());
    }
    std::string Clip(int ms) const { return folder / (std::to_string(ms) + ".wav"); }
    void Play(int ms) {
        sinceStart.start();
        player.Play(Clip(ms));
    }
    // Plays a clip and waits for its end, as the cues wait for the sound to be free; the end
    // comes from the server once the whole clip has played.
    void PlayToEnd(int ms) {
        const std::size_t before = endsAfterMs.size();
        Play(ms);
        ASSERT_TRUE(PumpUntil([&] { return !player.Playing(); })) << "no end of a clip of " << ms << " ms";
        ASSERT_EQ(endsAfterMs.size(), before + 1);
        EXPECT_GE(endsAfterMs.back(), ms) << "ended before it had played";
    }
    // Milliseconds heard as a tone: the played clips, with the resampled wave's edges left out.
    static int MostlyHeard(int ms) { return ms * 9 / 10; }

    TempFolder folder;
    TMediaPlayer player;
    CountedOutput* output = nullptr;
    std::unique_ptr<SinkRecording> recording;
    QElapsedTimer sinceStart;
    std::vector<qint64> endsAfterMs;
};

}  // namespace

TEST_F(MediaPlayerOnSoundServer, TheSameClipFiftyTimesInARowIsHeardAndEndsEachTime) {
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
    }
    EXPECT_EQ(output->Notices, 50) << "ends left to the bound";
    EXPECT_TRUE(recording->WaitForToneMs(MostlyHeard(50 * 150))) << recording->ToneMs() << " ms heard";
}

TEST_F(MediaPlayerOnSoundServer, TwoClipsAlternatingAreHeardAndEndEachTime) {
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(i % 2 ? 250 : 120));
    }
    EXPECT_EQ(output->Notices, 20) << "ends left to the bound";
    EXPECT_TRUE(recording->WaitForToneMs(MostlyHeard(10 * (120 + 250)))) << recording->ToneMs() << " ms heard";
}

TEST_F(MediaPlayerOnSoundServer, AClipStoppedOrReplacedHalfWayFallsSilentAndEndsOnce) {
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "stopped");
        endsAfterMs.clear();
        output->Notices = 0;
        const int heardBefore = recording->ToneMs();
        Play(2000);
        ASSERT_TRUE(recording->WaitForToneMs(heardBefore + 100)) << "the long clip is not heard";
        if (replaced) {
            Play(150);
        } else {
            player.Stop();
            EXPECT_FALSE(player.Playing());
        }
        EXPECT_EQ(endsAfterMs.size(), 1u) << "the long clip ends at once";
        if (replaced) {
            ASSERT_TRUE(PumpUntil([&] { return !player.Playing(); })) << "no end of the clip played over it";
        }
        ASSERT_TRUE(recording->WaitForSilenceMs(300));
        // The long clip went silent well before its end.
        EXPECT_LT(recording->ToneMs() - heardBefore, 1500 + (replaced ? 150 : 0));
        // A clip played to its end after it: the stopped clip gives no notice of its own.
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(120));
        EXPECT_EQ(endsAfterMs.size(), replaced ? 3u : 2u);
        EXPECT_EQ(output->Notices, replaced ? 2 : 1);
    }
}
