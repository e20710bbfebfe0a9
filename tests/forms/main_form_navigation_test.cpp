/*
 * Tests the main form's waypoint uploads, the tidal atlas commands, and the link between the
 * waypoint list and settings. NavigationFormTest seeds a two-waypoint route and builds the form
 * with one chart view. PortPair links a pseudo-terminal into a folder as COM1 and opens the form's
 * serial port there, so the test can read back from the other end the sentences the form writes.
 * The atlas test writes record files, opens them through scripted dialogs and steps the tide hour
 * against the fixture clock.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "main_form.h"
#include "pty_support.h"
#include "qt_pump.h"
#include "qt_text.h"
#include "state/store.h"
#include "test_support.h"
#include "nav/tide_records.h"

namespace {

class NavigationFormTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        InitStoreFirstBlock();
        InitStoreSecondBlock();
        // Route slots are counted from 1. The second name has a dot, a space and an apostrophe, so
        // the test shows how names are rewritten in sentences.
        Store.RouteCount = 2;
        Store.RouteWP[1] = {50.75, 1.25};
        Store.RouteWPName[1] = "Start";
        Store.RouteWP[2] = {50.5, -0.5};
        Store.RouteWPName[2] = "St. Mary's";
        Store.ActiveWP = 2;
        // The form is held by pointer so TearDown can destroy it before the store fixture tears
        // down.
        owner = std::make_unique<TMainForm>();
        owner->CreateChartView("world");  // the send commands need a view
    }
    void TearDown() override {
        owner.reset();
        StoreTest::TearDown();
    }
    std::unique_ptr<TMainForm> owner;
    TMainForm& form() { return *owner; }
};

// A pseudo-terminal whose slave end is port 1 of the form's serial port.
class PortPair {
public:
    explicit PortPair(TMainForm& form) {
        // The port looks for COM<number> in LinkFolder, so a link named COM1 there makes ComNumber
        // 1 open the pseudo-terminal.
        if (symlink(pty_.DevicePath().c_str(), (dir_ / "COM1").c_str()) != 0) std::abort();
        form.ApdComPort2->LinkFolder = dir_.Path();
        form.ApdComPort2->ComNumber = 1;
        // NmeaOpen reflects whether the open actually succeeded.
        Store.NmeaOpen = form.ApdComPort2->SetOpen(true);
    }
    // What reached the receiver once `expected` characters have, or the hang guard ran out.
    std::string Received(std::size_t expected) {
        std::string got;
        // Each batch read is appended, and the wait ends once enough has arrived or PumpUntil
        // gives up.
        PumpUntil([&] { return (got += pty_.Received()).size() >= expected; });
        return got;
    }

private:
    PseudoTerminal pty_;
    TempFolder dir_;
};

TEST_F(NavigationFormTest, UploadsReportWhatWasWritten) {
    // A closed port sends nothing and says so.
    form().SendWPSClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"  0 Waypoints sent"});

    PortPair port(form());
    ASSERT_TRUE(Store.NmeaOpen);
    // The item is enabled first so the test can check that sending leaves it enabled.
    form().Uploads->SendWaypoints1->setEnabled(true);
    form().SendWPSClick();
    // Names are upper-cased, cut to six characters and have punctuation and spaces replaced by
    // '-', so "St. Mary's" becomes "ST--MA".
    const std::string lines = "$ECWPL,5045.000,N,00115.000,W,START\r\n$ECWPL,5030.000,N,00030.000,E,ST--MA\r\n";
    EXPECT_EQ(port.Received(lines.size()), lines);
    EXPECT_EQ(dialogs.Texts().back(), "  2 Waypoints sent");
    // Uploading does not move the active waypoint.
    EXPECT_EQ(Store.ActiveWP, 2);
    EXPECT_TRUE(form().Uploads->SendWaypoints1->isEnabled());

    Store.WPDBCount = 2;
    Store.WPDB[1] = {49.5, 2.0};
    Store.WPDBName[1] = "Nab Tower";
    // This entry's name is all blanks and it is not sent, so the report counts 1.
    Store.WPDBName[2] = "      ";
    form().SendChartWaypoints1Click();
    const std::string chart = "$ECWPL,4930.000,N,00200.000,W,NAB-TO\r\n";
    EXPECT_EQ(port.Received(chart.size()), chart);
    EXPECT_EQ(dialogs.Texts().back(), "  1 Chart Waypoints sent");
    // Sending chart waypoints leaves the route names untouched.
    EXPECT_EQ(Store.RouteWPName[1], "Start");
    form().CloseComPort();
}

TEST_F(NavigationFormTest, OpenPurgeAndStepTheAtlas) {
    TempFolder dir;
    // Zero-filled buffers of the exact record sizes: one position record with a real position, and
    // one default flow record.
    std::string pos(kDiamondPosBytes, '\0'), flow(kTidalFlowBytes, '\0');
    WriteDiamondPos({*DoubleToReal48(50.78), *DoubleToReal48(1.1)}, reinterpret_cast<std::uint8_t*>(pos.data()));
    WriteTidalFlow(TTidalFlow{}, reinterpret_cast<std::uint8_t*>(flow.data()));
    WriteAll(dir / "atlas.pos", pos);
    WriteAll(dir / "atlas.FLO", flow);

    // Cancelling the dialog loads no atlas.
    dialogs.Files = {std::nullopt};
    form().Tides1Click();
    EXPECT_EQ(Store.TideCount, 0);
    EXPECT_EQ(dialogs.FileRequests.back().Title, "Open Tidal Atlas");

    // The clock is set before opening, because the starting tide hour is worked out from it.
    clock.Time.Hour = 15;
    clock.Time.Minute = 40;
    dialogs.Files = {dir / "atlas.pos"};
    form().Tides1Click();
    EXPECT_EQ(Store.TideCount, 1);
    EXPECT_EQ(Store.TideHour, 4);  // high water at 12, the clock at 16

    // Stepping from -4 gives -3, and the status line shows 9:00, which is high water at 12 minus 3
    // hours.
    Store.TideStepHour = -4;
    form().IncTideClick();
    EXPECT_EQ(FromQt(form().StatusLine->text()), "Tide -3 Hrs rel to HW  ( 9:00)");
    EXPECT_EQ(Store.TideHour, -3);

    // The first purge is answered No and keeps the atlas; the second is answered Yes and removes
    // it.
    dialogs.Answers = {false, true};
    form().Tides2Click();
    EXPECT_EQ(Store.TideCount, 1);
    form().Tides2Click();
    EXPECT_EQ(dialogs.Texts().back(), "This will remove the current tidal atlas! - Are you sure?");
    EXPECT_EQ(Store.TideCount, 0);
    form().StatusLine->clear();
    form().IncTideClick();  // no atlas: no step
    EXPECT_EQ(Store.TideStepHour, -3);
    EXPECT_EQ(form().StatusLine->text(), "");
}

TEST_F(NavigationFormTest, TheLogTemplateSeesTheWaypointList) {
    // The names are padded to a fixed width, and the padded text is copied into Settings.WPName
    // unchanged.
    form().WPName->addItem("Start                   ");
    form().WPName->addItem("Needles Fairway         ");
    form().WPName->setCurrentIndex(1);
    EXPECT_EQ(Settings.WPName, "Needles Fairway         ");
}

}  // namespace
