// The raster viewer's clip and the spoken cues through the main window's own player: with a
// real sound server (scripts/test starts one; without it these skip) the cues wait while the
// clip plays and speak again once it has ended, however often it was played; and a clip that
// cannot be played is told once, in a box that waits with the start's other boxes.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "chartlet_ref_dialog.h"
#include "clip_output_double.h"
#include "held_boxes.h"
#include "main_form.h"
#include "nav/nav_panel.h"
#include "qt_pump.h"
#include "qt_text.h"
#include "raster_viewer.h"
#include "sink_recording.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// A leg of two waypoints, the vessel left of its track: the steering cue at every fix.
void SteerLeft() {
    Store.RouteCount = 2;
    Store.RouteWP[1] = {50.1, 1.0};
    Store.RouteWP[2] = {50.2, 1.0};
    Store.ActiveWP = 2;
    Store.FixCount = 2;
    Store.XTEDeadband = 0.05;
    Store.XTE = 0.12;
    Settings.Voice = true;
    Settings.Vfreq = false;
}

// A white bitmap chartlet, georeferenced, whose reference says it has a clip.
void AddChartlet(const std::string& charts) {
    QImage white(600, 400, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(ToQt(charts + "harbour.bmp"), "BMP"));
    WriteAll(charts + "harbour.ref", "400\r\n600\r\n51\r\n1\r\n50\r\n0\r\n255\r\n1\r\n0\r\n0\r\n1\r\n");
}

class ClipsOnSoundServer : public StartFolderTest {
protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        if (!SoundServerGiven()) GTEST_SKIP() << "no sound server (PULSE_SERVER unset); scripts/test starts one";
        form = std::make_unique<TMainForm>();
        // As the program entry does: every clip plays through the main window's player.
        InstallMediaPlayer(form->MediaPlayer1);
        Store.SoundFree = true;
        Store.HomeDir = home.Path();
        Store.ChartDir = home / "charts/";
        ASSERT_NO_FATAL_FAILURE(AddChartlet(home / "charts/"));
        WriteAll(home / "charts/harbour.wav", WaveFileBytes(300));
        WriteAll(home / kLeftClip, WaveFileBytes(200));
        recording = std::make_unique<SinkRecording>();
        ASSERT_TRUE(recording->Started());
    }
    void TearDown() override {
        recording.reset();
        viewer.reset();
        form.reset();
        StartFolderTest::TearDown();
    }
    bool WaitForTheSound() { return PumpUntil([] { return Store.SoundFree; }); }

    std::unique_ptr<TMainForm> form;
    TCTRef ref;
    std::unique_ptr<TCviewer> viewer;
    std::unique_ptr<SinkRecording> recording;
};

}  // namespace

TEST_F(ClipsOnSoundServer, TheViewersClipPlayedTwiceGivesTheSoundBackToTheCues) {
    viewer = std::make_unique<TCviewer>(form.get(), &ref);
    ASSERT_TRUE(viewer->OpenImage(home / "charts/harbour.bmp"));  // plays its clip
    EXPECT_FALSE(Store.SoundFree);
    ASSERT_TRUE(WaitForTheSound()) << "the clip's first end";
    viewer->PlaySoundFileClick();
    EXPECT_FALSE(Store.SoundFree);
    ASSERT_TRUE(WaitForTheSound()) << "the clip played again never ended";

    SteerLeft();
    for (int fix = 0; fix < 2; ++fix) {
        SCOPED_TRACE(fix);
        NavigationPanelStep(true);
        EXPECT_TRUE(form->MediaPlayer1->Playing()) << "the cue did not play";
        EXPECT_EQ(form->MediaPlayer1->FileName(), home / kLeftClip);
        ASSERT_TRUE(PumpUntil([&] { return !form->MediaPlayer1->Playing(); })) << "the cue never ended";
    }
    // Both clips and both cues were heard.
    EXPECT_TRUE(recording->WaitForToneMs((300 + 300 + 200 + 200) * 9 / 10)) << recording->ToneMs() << " ms heard";
}

using ClipWarnings = StartFolderTest;

TEST_F(ClipWarnings, AClipThatCannotPlayIsToldOnceAndWaitsWithTheStartsOtherBoxes) {
    auto form = std::make_unique<TMainForm>();
    form->MediaPlayer1->SetOutput(std::make_unique<ClipOutputDouble>());
    InstallMediaPlayer(form->MediaPlayer1);
    Store.SoundFree = true;
    Store.HomeDir = home.Path();
    Store.ChartDir = home / "charts/";
    ASSERT_NO_FATAL_FAILURE(AddChartlet(Store.ChartDir));
    WriteAll(home / kLeftClip, "not a wave clip");
    const std::vector<std::string> told = {
        "Sound clip " + home / kLeftClip + " cannot be played: it is not a wave clip of ten minutes or less !",
        "Sound clip " + home / "charts/harbour.wav" + " not found !",
    };
    SteerLeft();
    {
        // An automatic start holds its boxes until the interface is open: so does a clip's.
        THeldBoxes held;
        for (int fix = 0; fix < 3; ++fix) {
            NavigationPanelStep(true);
            ASSERT_TRUE(PumpUntil([&] { return !form->MediaPlayer1->Playing(); }));
        }
        EXPECT_TRUE(dialogs.Messages.empty());
        held.Release();
    }
    ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{told[0]});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    // The chartlet's missing clip gives the sound back to the cues, and is told once.
    TCTRef ref;
    TCviewer viewer(form.get(), &ref);
    for (int i = 0; i < 2; ++i) {
        if (i == 0)
            ASSERT_TRUE(viewer.OpenImage(home / "charts/harbour.bmp"));
        else
            viewer.PlaySoundFileClick();
        ASSERT_TRUE(PumpUntil([] { return Store.SoundFree; })) << i;
    }
    NavigationPanelStep(true);
    ASSERT_TRUE(PumpUntil([&] { return !form->MediaPlayer1->Playing(); }));
    EXPECT_EQ(dialogs.Texts(), told);
}
