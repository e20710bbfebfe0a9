/*
 * Tests the main window's track and dead-reckoning commands against the shared store. The commands
 * include purging the automatic track, toggling dead reckoning and taking a manual fix. Each test
 * builds a TMainForm after the fixture has filled the store's two start blocks. It then calls the
 * handlers directly or triggers their actions, and reads the store and the widgets back. A
 * subclass stands in for the fix tick so the tests can see the store's state during the tick.
 */
#include <gtest/gtest.h>

#include "main_form.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// Fills both start blocks of the store before each test, so every form is built on that state.
class TrackFormTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        InitStoreFirstBlock();
        InitStoreSecondBlock();
    }
};

// Records what the fix tick sees of a manual fix.
class TickRecorder : public TMainForm {
public:
    // Records what the store holds during the tick. The manual source and flag are reset once the
    // tick returns, so only a capture taken inside the tick can see them.
    void FixTimerTimer() override {
        ++Ticks;
        SourceSeen = Store.FixSource;
        FlagSeen = Store.ManualFixFlag;
    }
    int Ticks = 0;
    std::string SourceSeen;
    bool FlagSeen = false;
};

}  // namespace

// The purge asks for confirmation first. A declined answer must leave the count and the trip
// readout as they were. An accepted one zeroes the fix count and the trip, and resets the thinning
// index to 2 rather than 0.
TEST_F(TrackFormTest, PurgeLogAsksFirst) {
    TMainForm form;
    Store.FixCount = 40;
    Store.TrackThinIndex = 17;
    Store.TripDistance = 12.5;
    form.Trip->setText("12.50 Nm");

    // Answers are taken from this queue in order, one per confirmation asked.
    dialogs.Answers = {false};
    form.Log1Click();
    EXPECT_EQ(Store.FixCount, 40);
    EXPECT_EQ(form.Trip->text(), "12.50 Nm");

    dialogs.Answers = {true};
    form.Log1Click();
    EXPECT_EQ(Store.FixCount, 0);
    EXPECT_EQ(Store.TrackThinIndex, 2);
    EXPECT_EQ(Store.TripDistance, 0);
    EXPECT_EQ(form.findChild<QLabel*>("Trip")->text(), "0.00 Nm");
    // Two messages because each click asks once, and the declined question is recorded too.
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[1].Kind, TMsgKind::Confirmation);
    EXPECT_EQ(dialogs.Messages[1].Text, "This will remove the automatic track! - Are you sure?");
}

TEST_F(TrackFormTest, DeadReckoningModeRunsTheFixTimer) {
    TMainForm form;
    auto* item = form.findChild<QAction*>("DRMode1");
    ASSERT_NE(item, nullptr);
    Store.FixIntervalMs = 2000;
    Store.RouteCount = 2;  // dead reckoning follows a route, in a view
    form.CreateChartView("world");

    // The first click turns the mode on and starts the timer at the store's interval, here 2000
    // ms.
    form.DRMode1Click();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(Store.DRMode);
    EXPECT_TRUE(form.FixTimer->Running());
    EXPECT_EQ(form.FixTimer->Interval(), 2000);
    EXPECT_EQ(form.StatusLine->text(), "Dead Reckoning Mode !");

    // Leaving the mode with no NMEA link stops the timer and clears both the status line and the
    // GPS indicator.
    form.DRMode1Click();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(Store.DRMode);
    EXPECT_FALSE(form.FixTimer->Running());
    EXPECT_EQ(form.StatusLine->text(), "");
    EXPECT_EQ(form.GPSIndicator->text(), "");

    // With the NMEA interface open the GPS fixes resume.
    Store.NmeaOpen = true;
    // With the link open and its item checked, turning dead reckoning on and off again leaves the
    // timer running at 2000 ms.
    form.Item("Nserver")->setChecked(true);
    form.DRMode1Click();
    form.DRMode1Click();
    EXPECT_TRUE(form.FixTimer->Running());
    EXPECT_EQ(form.FixTimer->Interval(), 2000);

    // The menu item toggles the mode once per click.
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(Store.DRMode);
}

TEST_F(TrackFormTest, ManualFixRunsOneTickAsAManualFix) {
    TickRecorder form;
    Store.FixSource = "GPRMC";
    // During its one tick the store shows the source "MAN" and the flag set; afterwards the flag
    // is cleared again.
    form.ManualFix();
    EXPECT_EQ(form.Ticks, 1);
    EXPECT_EQ(form.SourceSeen, "MAN");
    EXPECT_TRUE(form.FlagSeen);
    EXPECT_FALSE(Store.ManualFixFlag);
    // The button and the menu item take the same fix.
    form.findChild<QAction*>("FixBtn")->trigger();
    form.findChild<QAction*>("AutoFix1")->trigger();
    // Three ticks in all: one from the direct call, one from the button and one from the menu
    // item.
    EXPECT_EQ(form.Ticks, 3);
    EXPECT_EQ(form.findChild<QAction*>("AutoFix1")->shortcut(), QKeySequence("Ctrl+F"));
}
