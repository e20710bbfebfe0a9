// The player through a real sound server, recorded from the monitor of its null sink to hear
// what was played: the server scripts/test starts (the suite MediaPlayerOnSoundServer, which
// takes turns on it), and servers of a test's own that are killed, stopped, started late and
// lose their sink (MediaPlayerOnOwnServer).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clip_output_double.h"
#include "media_player.h"
#include "qt_pump.h"
#include "sink_recording.h"
#include "sound_servers.h"
#include "test_support.h"

namespace {

// A player on the sound server's output, with its clips, its ends and what was heard.
class PlayerOnServer : public ::testing::Test {
protected:
    PlayerOnServer() {
        for (int ms : {120, 150, 250, 2000}) WriteAll(Clip(ms), WaveFileBytes(ms));
    }
    void MakePlayer() {
        auto made = std::make_unique<CountedOutput>();
        output = made.get();
        player = std::make_unique<TMediaPlayer>(nullptr, std::move(made));
        player->OnEnd = [this] { endsAfterMs.push_back(sinceStart.elapsed()); };
    }
    // A fresh recording: after a server has gone, the one before has lost it.
    ::testing::AssertionResult Record() {
        recording.reset();
        recording = std::make_unique<SinkRecording>();
        if (recording->Started()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sink's monitor cannot be recorded";
    }
    std::string Clip(int ms) const { return folder / (std::to_string(ms) + ".wav"); }
    void Play(const std::string& file) {
        sinceStart.start();
        player->Play(file);
    }
    // Plays a clip and waits for its end, as the cues wait for the sound to be free; the end
    // comes from the server once the whole clip has played.
    void PlayToEnd(const std::string& file, int ms) {
        const std::size_t before = endsAfterMs.size();
        const int notices = output->Notices;
        Play(file);
        ASSERT_TRUE(PumpUntil([&] { return !player->Playing(); })) << "no end of " << file;
        ASSERT_EQ(endsAfterMs.size(), before + 1);
        EXPECT_EQ(output->Notices, notices + 1) << "left to the bound";
        EXPECT_GE(endsAfterMs.back(), ms) << "ended before it had played";
    }
    void PlayToEnd(int ms) { PlayToEnd(Clip(ms), ms); }
    // A clip that cannot be played on the server as it is now ends by the output's notice.
    void PlayUnheard(int ms) {
        const int starts = output->Starts, notices = output->Notices;
        Play(Clip(ms));
        ASSERT_TRUE(PumpUntil([&] { return !player->Playing(); })) << "no end without a server";
        EXPECT_EQ(output->Starts, starts + 1) << "the clip was not tried";
        EXPECT_EQ(output->Notices, notices + 1) << "left to the bound";
    }
    // Milliseconds heard as a tone: the played clips, less a window at each edge.
    static int MostlyHeard(int ms) { return ms * 9 / 10; }

    TempFolder folder;
    std::unique_ptr<TMediaPlayer> player;
    CountedOutput* output = nullptr;
    std::unique_ptr<SinkRecording> recording;
    QElapsedTimer sinceStart;
    std::vector<qint64> endsAfterMs;
};

class MediaPlayerOnSoundServer : public PlayerOnServer {
protected:
    void SetUp() override {
        if (!SoundServerGiven()) GTEST_SKIP() << "no sound server (PULSE_SERVER unset); scripts/test starts one";
        ASSERT_TRUE(AudioOutputAvailable());
        MakePlayer();
        ASSERT_TRUE(Record());
    }
};

}  // namespace

TEST_F(MediaPlayerOnSoundServer, TheSameClipFiftyTimesInARowIsHeardAndEndsEachTime) {
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
    }
    EXPECT_TRUE(recording->WaitForToneMs(MostlyHeard(50 * 150))) << recording->ToneMs() << " ms heard";
}

TEST_F(MediaPlayerOnSoundServer, TwoClipsAlternatingAreHeardAndEndEachTime) {
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(i % 2 ? 250 : 120));
    }
    EXPECT_TRUE(recording->WaitForToneMs(MostlyHeard(10 * (120 + 250)))) << recording->ToneMs() << " ms heard";
}

TEST_F(MediaPlayerOnSoundServer, EveryEncodingOfAWaveClipIsHeardAtItsLength) {
    const char* clips[] = {"pcm-u8-11025", "pcm-s16-stereo", "pcm-s24", "pcm-s32", "float32", "float64",
                           "ima-adpcm",    "ms-adpcm",       "u-law",   "a-law",   "gsm"};
    for (const char* name : clips) {
        SCOPED_TRACE(name);
        const std::string file = FixturePath(std::string("platform/clips/") + name + ".wav");
        const TClipRead read = ReadWaveClip(file);
        ASSERT_TRUE(read.Clip);
        const int heardBefore = recording->ToneMs(), length = static_cast<int>(read.Clip->LengthUs() / 1000);
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(file, length));
        // Each holds 200 ms of tone; the compressed ones ring on into the rest of their last block.
        EXPECT_TRUE(recording->WaitForToneMs(heardBefore + MostlyHeard(200))) << recording->ToneMs() - heardBefore;
        ASSERT_TRUE(recording->WaitForSilenceMs(100));
        EXPECT_LE(recording->ToneMs() - heardBefore, length + 20) << "more than the clip";
    }
}

TEST_F(MediaPlayerOnSoundServer, AClipStoppedOrReplacedHalfWayFallsSilentAndEndsOnce) {
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "stopped");
        endsAfterMs.clear();
        output->Notices = 0;
        const int heardBefore = recording->ToneMs();
        Play(Clip(2000));
        ASSERT_TRUE(recording->WaitForToneMs(heardBefore + 100)) << "the long clip is not heard";
        if (replaced) {
            Play(Clip(150));
        } else {
            player->Stop();
            EXPECT_FALSE(player->Playing());
        }
        EXPECT_EQ(endsAfterMs.size(), 1u) << "the long clip ends at once";
        if (replaced) {
            ASSERT_TRUE(PumpUntil([&] { return !player->Playing(); })) << "no end of the clip played over it";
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

TEST_F(MediaPlayerOnSoundServer, ALateEndOfAReplacedClipDoesNotEndTheClipThatPlays) {
    // On the output itself: in the player, the reading of the next clip stands between the
    // two and would hide a late notice that the output let through.
    std::unique_ptr<IClipOutput> server = MakeSoundServerOutput();
    int ends = 0;
    server->OnEnd = [&] { ++ends; };
    // Long enough that the stream is seen on the server however slowly pactl answers.
    WriteAll(Clip(1000), WaveFileBytes(1000));
    server->Start(ReadWaveClip(Clip(1000)).Clip);
    // The window's thread stays away from its events until the server has played the first
    // clip and closed its stream: its end notice is on its way, not yet taken.
    ASSERT_TRUE(PumpUntil([&] { return PlayingStreams() > 0 || ends > 0; }, 30000)) << "the clip never reached the server";
    ASSERT_EQ(ends, 0) << "the clip ended before it was seen on the server";
    QElapsedTimer guard;
    guard.start();
    while (PlayingStreams() != 0) ASSERT_LT(guard.elapsed(), 30000) << "the clip never ended on the server";
    sinceStart.start();
    server->Start(ReadWaveClip(Clip(2000)).Clip);
    // Heard for a while (the first clip's tone is among what the recording takes in now).
    ASSERT_TRUE(recording->WaitForToneMs(recording->ToneMs() + 1000 + 300)) << "the long clip is not heard";
    EXPECT_EQ(ends, 0) << "the first clip's notice was taken for the long one's";
    ASSERT_TRUE(PumpUntil([&] { return ends == 1; }));
    EXPECT_GE(sinceStart.elapsed(), 2000);
}

TEST_F(MediaPlayerOnSoundServer, APlayerMadeAndDestroyedHundredsOfTimesLeavesNothingBehind) {
    // Under load, so that the sound thread, the readings and the window's thread meet at every
    // moment a clip can be at.
    std::atomic<bool> busy{true};
    std::vector<std::thread> load;
    for (int i = 0; i < 3; ++i)
        load.emplace_back([&busy] {
            while (busy) {
            }
        });
    recording.reset();
    player.reset();
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        MakePlayer();
        Play(Clip(150));
        // Gone while the clip is read, while it connects, while it plays.
        if (i % 3 == 1) {
            ASSERT_TRUE(PumpUntil([&] { return output->Starts == 1; }));
        }
        if (i % 3 == 2) PumpFor(i % 40);
        player.reset();
    }
    // And right after a clip's end.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        MakePlayer();
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(120));
        player.reset();
    }
    busy = false;
    for (std::thread& t : load) t.join();
    PumpFor(100);  // what was posted to the players that went
    ASSERT_TRUE(PumpUntil([] { return PlayingStreams() == 0; })) << "a stream was left on the server";
}

namespace {

class MediaPlayerOnOwnServer : public PlayerOnServer {
protected:
    void SetUp() override { MakePlayer(); }
    void TearDown() override {
        recording.reset();
        player.reset();
    }
    // Made first, gone last: the clients look for it from the start.
    TPrivateSoundServer server;
};

}  // namespace

TEST_F(MediaPlayerOnOwnServer, AServerKilledAndStartedAgainIsHeardFromItsFirstClip) {
    ASSERT_TRUE(server.Start());
    for (int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "killed" : "terminated");
        ASSERT_TRUE(Record());
        ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
        ASSERT_TRUE(recording->WaitForToneMs(MostlyHeard(150)));
        // Gone while a clip plays: the clip ends with it.
        Play(Clip(2000));
        ASSERT_TRUE(recording->WaitForToneMs(MostlyHeard(150) + 100)) << "the long clip is not heard";
        const int notices = output->Notices;
        server.Kill(signal);
        ASSERT_TRUE(PumpUntil([&] { return !player->Playing(); }));
        EXPECT_EQ(output->Notices, notices + 1) << "left to the bound";
        // Clips while it is away end at once.
        for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(PlayUnheard(150));
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(Record());
        for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
        EXPECT_TRUE(recording->WaitForToneMs(MostlyHeard(3 * 150))) << recording->ToneMs() << " ms heard";
    }
}

TEST_F(MediaPlayerOnOwnServer, AServerThatStartsAfterThePlayerIsHeard) {
    ASSERT_NO_FATAL_FAILURE(PlayUnheard(150));
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(Record());
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
    EXPECT_TRUE(recording->WaitForToneMs(MostlyHeard(2 * 150))) << recording->ToneMs() << " ms heard";
}

TEST_F(MediaPlayerOnOwnServer, ASinkUnloadedAndLoadedAgainIsHeard) {
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(Record());
    ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
    ASSERT_TRUE(recording->WaitForToneMs(MostlyHeard(150)));
    recording.reset();
    ASSERT_TRUE(server.Pactl({"unload-module", "module-null-sink"}));
    ASSERT_NO_FATAL_FAILURE(PlayUnheard(150));
    ASSERT_TRUE(server.Pactl({"load-module", "module-null-sink", "sink_name=tests"}));
    ASSERT_TRUE(Record());
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
    EXPECT_TRUE(recording->WaitForToneMs(MostlyHeard(2 * 150))) << recording->ToneMs() << " ms heard";
}

TEST_F(MediaPlayerOnOwnServer, AServerThatHangsHoldsUpNeitherTheNextClipNorTheQuit) {
    ASSERT_TRUE(server.Start());
    server.Pause();
    // A clip waits on the server that does not answer; its bound ends it, and the next clip
    // is tried all the same.
    for (int i = 0; i < 2; ++i) {
        Play(Clip(150));
        ASSERT_TRUE(PumpUntil([&, i] { return output->Starts == i + 1; }));
        PumpFor(50);
        EXPECT_TRUE(player->Playing());
        player->Bound().OnTimer();
        EXPECT_FALSE(player->Playing());
    }
    Play(Clip(150));
    ASSERT_TRUE(PumpUntil([&] { return output->Starts == 3; }));
    // Quitting while a clip waits on the hung server: the player goes at once. What that
    // takes is a figure for the report, not a bound of this test (its bound is the hang guard).
    QElapsedTimer quit;
    quit.start();
    player.reset();
    std::printf("[ figure ] the player went in %lld ms while the server hung\n", static_cast<long long>(quit.elapsed()));
    server.Resume();
    // Back again: the clips it was given while it hung are not heard late, the next one is.
    MakePlayer();
    ASSERT_TRUE(Record());
    ASSERT_NO_FATAL_FAILURE(PlayToEnd(150));
    ASSERT_TRUE(recording->WaitForSilenceMs(500));
    EXPECT_LE(recording->ToneMs(), 150 + 20) << "a clip given to the hung server was played after all";
    EXPECT_GE(recording->ToneMs(), MostlyHeard(150));
}
