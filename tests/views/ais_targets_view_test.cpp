// The AIS targets in the picture (marks, labels, tracks, selection, expiry), the outlines
// and rings, the AIS commands of the view and the target data window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>


#include "ais/ais_target_text.h"
#include "ais_target_window.h"
#include "base/date_time.h"
#include "qt_text.h"
#include "view_test_support.h"

namespace {

// Records the symbols asked for, then draws them.
class SymbolPicture : public TChartPicture {
public:
    using TChartPicture::TChartPicture;
    // Every DrawSymbol call, in call order, before the base class draws it.
    std::vector<std::pair<int, int>> Symbols;  // code, parameter
    void DrawSymbol(int x, int y, int code, int param, double lat, double lon, std::string_view radius = {}) override {
        Symbols.push_back({code, param});
        TChartPicture::DrawSymbol(x, y, code, param, lat, lon, radius);
    }
};

class AISViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Days, the unit of LastHeard and of the ages given to AddTarget.
        now = DateTimeToDays(clock.Time);
        Store.CosLat = 1;
        Store.PresentLat = 50;
        // The present position at 50, 1, where most targets are placed; nearness and ranges are
        // measured from it.
        Store.PresentLong = 1;
    }
    // A target at a position (degrees, west-positive longitude), heard `age` days ago.
    void AddTarget(std::uint32_t mmsi, double lat, double lon, double age = 0) {
        // The table is 1-based: the count is raised first and the new target goes at that index.
        TAISTarget& t = Store.AISTarget[++Store.AISTargetCount];
        // A blank record first, so no field left by an earlier case remains.
        t = AISBlankRecord;
        t.MsgType = 1;
        t.MMSI = mmsi;
        // Stored in ten-thousandths of a minute: 50 degrees gives 30000000; the longitude is
        // negated into the table's east-positive sign, so lon 1 gives -600000.
        t.PosLatitude = std::int32_t(lat * 600000);
        t.PosLongitude = std::int32_t(-lon * 600000);
        t.SOG = 1023;  // no course stick, so the labels have the right side to themselves
        t.COG = 3600;
        // An age of 0.25 days is six hours before now.
        t.LastHeard = now - age;
    }
    std::vector<std::uint32_t> MMSIs() const {
        std::vector<std::uint32_t> m;
        for (int i = 1; i <= Store.AISTargetCount; ++i) m.push_back(Store.AISTarget[i].MMSI);
        return m;
    }
    // Pixels unlike the background in a box right of a pixel.
    static int Marked(const TChartPicture& v, int x0, int y0, int x1, int y1) {
        int n = 0;
        // The box is inclusive on both ends.
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) n += v.Canvas.Pixel(x, y) != Store.ChartBackColor;
        return n;
    }
    double now = 0;
};

TEST_F(AISViewTest, ExpiryRemovesTargetsPastTheirTimeAndClosesUpTheTable) {
    // One second past the 0.25-day timeout; an age of exactly 0.25 is kept, so only ages strictly
    // past the timeout expire.
    const double late = 0.25 + 1 / 86400.0;
    struct Case {
        const char* what;
        std::vector<double> ages;
        int selected;
        std::vector<std::uint32_t> left;
        int selectedAfter;
    };
    // The selection follows its target as the table closes up: in {late, 0, late} with 3 selected,
    // MMSI 2 moves to index 1 and the selection becomes 1. When the selected target itself goes,
    // the index is kept and now names the next one (MMSI 3); an emptied table leaves 0.
    const Case cases[] = {
        {"kept while equal", {0.25, 0, 0}, 2, {1, 2, 3}, 2},
        {"first and third, selected first", {late, 0, late}, 1, {2}, 1},
        {"first and third, selected second", {late, 0, late}, 2, {2}, 1},
        {"first and third, selected third", {late, 0, late}, 3, {2}, 1},
        {"below the selection", {late, 0, 0}, 3, {2, 3}, 2},
        {"above the selection", {0, 0, late}, 1, {1, 2}, 1},
        {"the selection itself", {0, late, 0}, 2, {1, 3}, 2},
        {"all", {late, late, late}, 2, {}, 0},
    };
    for (const Case& c : cases) {
        TChartPicture& v = Open(50.0, 1.0, 1.0);
        // Cleared first, so a true after the refresh comes from the refresh.
        v.Options.HighlightNearest1 = false;
        Store.AISTimeout = 0.25;  // the view's creation set its own
        // Each case starts from an empty table.
        Store.AISTargetCount = 0;
        for (std::size_t i = 0; i < c.ages.size(); ++i) AddTarget(std::uint32_t(i + 1), 50, 1, c.ages[i]);
        Store.SelectedAISTarget = c.selected;
        v.RefreshAISTargets();
        EXPECT_EQ(MMSIs(), c.left) << c.what;
        EXPECT_EQ(Store.SelectedAISTarget, c.selectedAfter) << c.what;
        // The slot just past the last kept target must be blank, so no stale record follows the
        // table's end.
        EXPECT_EQ(Store.AISTarget[int(c.left.size()) + 1], AISBlankRecord) << c.what;
        // An empty table leaves the highlight on and its item disabled.
        EXPECT_EQ(v.Options.HighlightNearest1, c.left.empty()) << c.what;
        EXPECT_EQ(v.Options.HighlightNearest1Enabled, !c.left.empty()) << c.what;
    }
    // "Never" keeps every target.
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    v.Options.AutoRemove = TAutoRemove::Never;
    Store.AISTargetCount = 0;
    // Ten days old: long past any timeout.
    AddTarget(7, 50, 1, 10);
    v.RefreshAISTargets();
    EXPECT_EQ(MMSIs(), std::vector<std::uint32_t>{7});
}

TEST_F(AISViewTest, TheNearestTargetWinsTiesGoToTheLowerIndex) {
    TChartPicture& v = Open(50.0, 1.0, 1.0);
    // An empty table gives 0.
    EXPECT_EQ(v.NearestAISTarget(), 0);
    AddTarget(1, 60, 1);  // far away, but alone
    EXPECT_EQ(v.NearestAISTarget(), 1);
    AddTarget(2, 50.1, 1);
    AddTarget(3, 49.9, 1);
    // 50.1 and 49.9 are 0.1 degree either side of the present latitude, so they tie, and the lower
    // index, 2, wins.
    EXPECT_EQ(v.NearestAISTarget(), 2);
    // Zeroed first, so the value after the call comes from it: with the zoom on, the range is 0.1
    // degree of latitude, i.e. 6 minutes or 6 Nm.
    Store.NearestAISRangeNm = 0;
    v.Options.AISZoom = true;
    v.NearestAISTarget();
    EXPECT_NEAR(Store.NearestAISRangeNm, 6.0, 1e-6);
}

TEST_F(AISViewTest, LabelsForAllOrForTheSelectedTarget) {
    auto& v = Open<SymbolPicture>(50.0, 1.0, 20.0);
    AddTarget(235000001, 50, 1);
    Store.AISTarget[1].ShipName = "SEA BREEZE@@@";
    AddTarget(4, 50.01, 1);
    // Target 1, the one drawn, is not the selected one.
    Store.SelectedAISTarget = 2;
    const TPixel p = v.PixelOf(50, 1);
    struct Case {
        bool onAll, mmsi, shape;
        bool labelled, mmsiDrawn;
        int code;
    };
    // Code 103 is the plain mark and 105 the one with the shape option, each with the target's
    // index as parameter; the label box lies right of and below the mark, the MMSI box right of
    // and above it.
    const Case cases[] = {
        {true, false, false, true, false, 103},
        {true, true, true, true, true, 105},
        {false, true, false, false, false, 103},  // on selected, and this one is not
    };
    for (const Case& c : cases) {
        // A fresh bitmap for each case, so Marked sees only this case's drawing.
        v.NewViewBitmap();
        v.Options.Labels = c.onAll ? TAISLabels::OnAll : TAISLabels::OnSelected;
        v.Options.ShowMMSI1 = c.mmsi;
        v.Options.AISShape = c.shape;
        v.Symbols.clear();
        v.DrawAISTarget(1);
        EXPECT_EQ(Marked(v, p.X + 5, p.Y + 4, p.X + 80, p.Y + 16) > 0, c.labelled);
        EXPECT_EQ(Marked(v, p.X + 5, p.Y - 10, p.X + 80, p.Y - 1) > 0, c.mmsiDrawn);
        EXPECT_EQ(v.Symbols, (std::vector<std::pair<int, int>>{{c.code, 1}}));
        EXPECT_TRUE(v.PenUp);
    }
}

TEST_F(AISViewTest, ABaseStationGetsItsLabelsAndSymbolOnlyWithLabels) {
    auto& v = Open<SymbolPicture>(50.0, 1.0, 20.0);
    AddTarget(2320001, 50, 1);
    TAISTarget& t = Store.AISTarget[1];
    t.MsgType = 4;
    t.UTCYear = 2008, t.UTCMonth = 3, t.UTCDay = 7, t.UTCHour = 9, t.UTCMinute = 5, t.UTCSecond = 30;
    AddTarget(5, 51, 1);
    // Selected, the base station gets symbol 107 and text above the mark; with labels on the
    // selected target only and target 2 selected, it gets the plain 103 and no text.
    Store.SelectedAISTarget = 1;
    const TPixel p = v.PixelOf(50, 1);
    v.NewViewBitmap();
    v.Symbols.clear();
    v.DrawAISTarget(1);
    EXPECT_EQ(v.Symbols, (std::vector<std::pair<int, int>>{{107, 1}}));
    EXPECT_GT(Marked(v, p.X + 5, p.Y - 12, p.X + 80, p.Y - 2), 0);
    Store.SelectedAISTarget = 2;
    v.Options.Labels = TAISLabels::OnSelected;
    v.NewViewBitmap();
    v.Symbols.clear();
    v.DrawAISTarget(1);
    EXPECT_EQ(v.Symbols, (std::vector<std::pair<int, int>>{{103, 1}}));
    EXPECT_EQ(Marked(v, p.X + 5, p.Y - 12, p.X + 80, p.Y + 16), 0);
}

TEST_F(AISViewTest, TheTrackIsOnePolylineThroughItsPoints) {
    TChartPicture& v = Open(50.0, 1.0, 20.0);
    AddTarget(1, 50, 1);
    TAISTarget& t = Store.AISTarget[1];
    t.TrackCount = 2;
    t.Track[1] = {50.0, -1.0};
    // Track points are {lat, lon}, east positive, unlike AddTarget's arguments.
    t.Track[2] = {50.0, -1.01};  // east positive: a little west
    v.NewViewBitmap();
    v.DrawAISTargetTrack(1);
    const TPixel a = v.PixelOf(50.0, 1.0), b = v.PixelOf(50.0, 1.01);
    int yellow = 0;
    // Counts yellow pixels on the row strictly between the two points; more than a third of them
    // must be yellow.
    for (int x = b.X + 1; x < a.X; ++x) yellow += v.Canvas.Pixel(x, a.Y) == clYellow;
    EXPECT_GT(yellow, (a.X - b.X) / 3);  // dotted
}

TEST_F(AISViewTest, TheRefreshDrawsTheSelectedTargetLastAndWritesItsText) {
    // A new TAISInfo registers itself in AISInfo, so the old pointer is cleared first.
    AISInfo = nullptr;
    TAISInfo window;
    auto& v = Open<SymbolPicture>(50.0, 1.0, 20.0);
    v.Options.ShowAIS = true;
    AddTarget(1, 50.2, 1);
    AddTarget(2, 50.1, 1);
    AddTarget(3, 50.3, 1);
    v.Symbols.clear();
    v.RedrawView();
    // The three marks in index order, then target 2, the selected one, drawn again last.
    const std::vector<std::pair<int, int>> marks(v.Symbols.begin(), v.Symbols.begin() + 4);
    EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{103, 1}, {103, 2}, {103, 3}, {103, 2}}));
    // Target 2 at 50.1 is the nearest to the present position.
    EXPECT_EQ(Store.SelectedAISTarget, 2);
    EXPECT_EQ(FromQt(window.Memo1->toPlainText()).substr(0, 20), "Target 2 of 3\nAge 00");
    Store.SelectedAISTarget = 3;
    v.WriteSelectedAISText();
    EXPECT_EQ(FromQt(window.Memo1->toPlainText()).substr(0, 13), "Target 3 of 3");
    // The table emptied: no text.
    Store.AISTargetCount = 0;
    v.RedrawView();
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());
}

TEST_F(AISViewTest, RingsByTheSetting) {
    auto& v = Open<SymbolPicture>(50.0, 1.0, 20.0);
    struct Case {
        int setting;
        std::vector<std::pair<int, int>> rings;
        const char* hint;
    };
    // Each ring comes as code 21 with its radius in Nm; setting 4's half-mile ring comes as code
    // 20 with 50. The hint lists the same radii and ends in "|".
    const Case cases[] = {
        {0, {}, "Rings off|"},
        {4, {{20, 50}, {21, 1}, {21, 2}, {21, 3}, {21, 4}}, "Rings 0.5,1,2,3,4 Nm|"},
        {6, {{21, 1}, {21, 2}, {21, 4}, {21, 6}, {21, 8}}, "Rings 1,2,4,6,8 Nm|"},
        {12, {{21, 2}, {21, 4}, {21, 6}, {21, 8}, {21, 10}, {21, 12}}, "Rings 2,4,6,8,10,12 Nm|"},
        {16, {{21, 4}, {21, 8}, {21, 12}, {21, 16}, {21, 20}}, "Rings 4,8,12,16,20 Nm|"},
    };
    for (const Case& c : cases) {
        v.RingSetting = c.setting;
        v.Symbols.clear();
        v.DrawRangeRings();
        EXPECT_EQ(v.Symbols, c.rings);
        EXPECT_EQ(RingHint(c.setting), c.hint);
    }
}

TEST_F(AISViewTest, TheHullOutlineToScale) {
    TChartPicture& v = Open(50.0, 1.0, 1000.0);
    Store.VesselLength = 100;
    Store.VesselBeam = 20;
    // k scales east-west distances at 50 degrees; m = 60 Nm x 1852 m = 111120 metres per degree of
    // latitude, so the 100 m bow lies 100/111120, about 0.0009 degree, north.
    const double k = std::cos(50.0 * 3.14159265358979 / 180), m = 111120;
    v.PenUp = true;
    v.PlotLatLong(50.0, 1.0, 500);
    const THullOutline hull = v.DrawVesselOutline();
    EXPECT_EQ(hull.Heading, 0);
    EXPECT_NEAR(hull.Stern.Lat, 50.0, 1e-12);
    EXPECT_NEAR(hull.Stern.Long, 1.0, 1e-12);
    EXPECT_NEAR(hull.Bow.Lat, 50.0 + 100 / m, 1e-12);
    EXPECT_NEAR(hull.Bow.Long, 1.0, 1e-12);
    // The port side midway, the starboard side, the transom: solid lime.
    for (auto [lat, lon] : {std::pair{50.0 + 37.5 / m, 1.0 + 10 / (m * k)}, std::pair{50.0 + 37.5 / m, 1.0 - 10 / (m * k)},
                            std::pair{50.0, 1.0 + 5 / (m * k)}}) {
        const TPixel p = v.PixelOf(lat, lon);
        EXPECT_EQ(v.Canvas.Pixel(p.X, p.Y), clLime);
    }

    // Without the Show Vessel option the points are computed but nothing is drawn.
    const TPixel side = v.PixelOf(50.0 + 37.5 / m, 1.0 + 10 / (m * k));
    v.NewViewBitmap();
    v.VesselOn = false;
    Store.VesselLength = 0;
    Store.VesselBeam = 0;
    v.PenUp = true;
    v.PlotLatLong(50.0, 1.0, 500);
    const THullOutline bare = v.DrawVesselOutline();
    EXPECT_EQ(v.Canvas.Pixel(side.X, side.Y), Store.ChartBackColor);
    // With no length, bow and stern are one point.
    EXPECT_EQ(bare.Bow.Lat, bare.Stern.Lat);  // no length: one point
}

TEST_F(AISViewTest, TheSelectedTargetsOutlineAlongItsHeadingWithTheOwnValuesKept) {
    TChartPicture& v = Open(50.0, 1.0, 1000.0);
    // The own vessel's values, which drawing another target's outline must leave as they were.
    Store.AntennaAlongDeg = 0.001;
    Store.VesselLength = 12;
    Store.VesselBeam = 4;
    AddTarget(1, 50, 1);
    TAISTarget& t = Store.AISTarget[1];
    // COG in tenths of a degree: 900 is 90 degrees.
    t.COG = 900;
    t.TrueHeading = 511;
    Store.SelectedAISTarget = 1;
    Store.AISHeadingSource = TAISHeadingSource::TrueHeading;
    const std::optional<THullOutline> along = v.DrawSelectedAISOutline();
    ASSERT_TRUE(along);
    EXPECT_EQ(along->Heading, 90);  // no true heading: the course
    EXPECT_NEAR(along->Bow.Lat, 50.0, 1e-12);  // no static data: all at the antenna
    EXPECT_NEAR(along->Stern.Long, 1.0, 1e-9);
    t.TrueHeading = 180;
    t.ToBow = 90, t.ToStern = 10, t.ToPort = 5, t.ToStarboard = 5;
    const std::optional<THullOutline> turned = v.DrawSelectedAISOutline();
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->Heading, 180);
    // 8.999e-06 is about 1/111120 degree per metre: with heading 180 the stern, 10 m aft, lies
    // 0.00009 degree north.
    EXPECT_NEAR(turned->Stern.Lat, 50.0 + 10 * 8.999e-06, 1e-12);  // the stern, north of the antenna
    EXPECT_EQ(Store.AntennaAlongDeg, 0.001);
    EXPECT_EQ(Store.VesselLength, 12);
    EXPECT_EQ(Store.VesselBeam, 4);
}

TEST_F(AISViewTest, TheRedrawDrawsTheVesselAtItsLastFix) {
    Store.FixCount = 1;
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.0), *DoubleToReal48(1.0), {}};
    Store.ShowVesselOutline = true;
    auto& v = Open<SymbolPicture>(50.0, 1.0, 20.0);
    // Opening the view draws symbol 100 with parameter 0 at the last fix.
    EXPECT_NE(std::find(v.Symbols.begin(), v.Symbols.end(), std::pair{100, 0}), v.Symbols.end());
}

// ---- the view's commands and the target data window ----

TEST_F(AISViewTest, RingButtonsStepWithinTheirRange) {
    TMDIChild& w = OpenWindow();
    // A click down at 0 stays at 0.
    w.RRDownClick();
    EXPECT_EQ(w.Picture.RingSetting, 0);
    EXPECT_EQ(FromQt(w.RangeR->text()), "0");
    EXPECT_EQ(FromQt(w.RR->toolTip()), "Rings off");
    // The setting tops out at 16; a click down from there gives 14.
    for (int i = 0; i < 9; ++i) w.RRUpClick();
    EXPECT_EQ(w.Picture.RingSetting, 16);
    EXPECT_EQ(FromQt(w.RangeR->text()), "16");
    EXPECT_EQ(FromQt(w.RR->toolTip()), "Rings 4,8,12,16,20 Nm");
    w.RRDownClick();
    EXPECT_EQ(FromQt(w.RangeR->text()), "14");
}

TEST_F(AISViewTest, HighlightAndZoomToTheNearestTarget) {
    AISInfo = nullptr;
    TAISInfo window;
    TMDIChild& w = OpenWindow();
    AddTarget(1, 50, 1);
    AddTarget(2, 50.1, 1);
    // The highlight starts on, so this click turns it off and the target number spinner shows.
    w.HighlightNearest1Click();
    EXPECT_FALSE(w.Picture.Options.HighlightNearest1);
    EXPECT_FALSE(window.TgtNum->isHidden());
    // The zoom turns the highlight on, checks and locks its item, and hides the spinner; a second
    // zoom click unlocks the item.
    w.AISZoomClick();
    EXPECT_TRUE(w.Picture.Options.AISZoom);
    EXPECT_TRUE(w.Picture.Options.HighlightNearest1);
    EXPECT_TRUE(w.HighlightNearest1->isChecked());
    EXPECT_FALSE(w.HighlightNearest1->isEnabled());
    EXPECT_TRUE(window.TgtNum->isHidden());
    w.AISZoomClick();
    EXPECT_TRUE(w.HighlightNearest1->isEnabled());
    // Turning the highlight off while zooming gives the zoom up.
    w.AISZoomClick();
    w.HighlightNearest1Click();
    EXPECT_FALSE(w.Picture.Options.AISZoom);
    // The AIS button shows and hides the target data window.
    w.ShowAISClick();
    EXPECT_FALSE(window.isHidden());
    w.ShowAISClick();
    EXPECT_TRUE(window.isHidden());
}

TEST_F(AISViewTest, ClearAllTargetsAsksFirst) {
    TMDIChild& w = OpenWindow();
    AddTarget(1, 50, 1);
    w.Picture.Options.HighlightNearest1 = false;
    // A No keeps the table; Yes empties it and leaves the highlight checked and disabled, as for
    // an emptied table.
    dialogs.Answers = {false};
    w.ClearAllTargets1Click();
    EXPECT_EQ(Store.AISTargetCount, 1);
    EXPECT_EQ(dialogs.Texts().back(), "This will remove all displayed AIS targets ! - Are you sure?");
    dialogs.Answers = {true};
    w.ClearAllTargets1Click();
    EXPECT_EQ(Store.AISTargetCount, 0);
    EXPECT_EQ(Store.AISTarget[1], AISBlankRecord);
    EXPECT_TRUE(w.HighlightNearest1->isChecked());
    EXPECT_FALSE(w.HighlightNearest1->isEnabled());
}

TEST_F(AISViewTest, AutoRemoveChoicesSetTheTimeout) {
    TMDIChild& w = OpenWindow();
    w.After5mins1Click();
    // 0.003472 days is about 5 minutes (5/1440 = 0.0034722).
    EXPECT_EQ(Store.AISTimeout, 0.003472);
    w.Never1Click();
    // Never leaves the timeout as it was and only turns removal off.
    EXPECT_EQ(Store.AISTimeout, 0.003472);
    EXPECT_EQ(w.Picture.Options.AutoRemove, TAutoRemove::Never);
    w.LargeLollipop1Click();
    EXPECT_EQ(Store.AISLollipopRadius, 4);
    EXPECT_EQ(Store.AISStickWidth, 2);
    w.AISTrueHead1Click();
    EXPECT_EQ(Store.AISHeadingSource, TAISHeadingSource::TrueHeading);
    w.AISrepeatClick();
    // No clip has played yet, so repeating plays nothing.
    EXPECT_TRUE(player.Played.empty());
    Store.LastAISClip = "port";
    w.AISrepeatClick();
    EXPECT_EQ(player.Played.size(), 1u);
}

TEST_F(AISViewTest, TheTargetDataWindow) {
    AISInfo = nullptr;
    TAISInfo window;
    // Making the window registers it.
    EXPECT_EQ(AISInfo, &window);
    EXPECT_EQ(FromQt(window.windowTitle()), "AIS Target Data");
    EXPECT_EQ(window.pos(), QPoint(6, 84));
    EXPECT_EQ(window.width(), 186);
    EXPECT_GE(window.height(), 420);
    const int normal = window.height();
    EXPECT_TRUE(window.isHidden());
    int refreshes = 0;
    std::vector<std::string> typed;
    window.RefreshViews = [&] { ++refreshes; };
    window.TypeRemarks = [&](const std::string& text) { typed.push_back(text); };

    Store.AISTargetCount = 1;
    Store.SelectedAISTarget = 1;
    // With one target, up and down leave the selection at 1, but each asks for a refresh.
    window.TgtNumUpClick();
    window.TgtNumDownClick();
    EXPECT_EQ(Store.SelectedAISTarget, 1);
    EXPECT_EQ(refreshes, 2);

    SetAISInfoLines({"Target 1 of 1", "MMSI - 5"});
    QApplication::clipboard()->setText("before");
    // In remarks mode Copy types the lines, joined by CR LF and ending in a blank line, into the
    // remarks and leaves the clipboard alone; otherwise it puts the selected text, joined by
    // newlines, on the clipboard.
    Settings.RemarksMode = true;
    window.Copy1Click();
    EXPECT_EQ(FromQt(QApplication::clipboard()->text()), "before");
    EXPECT_EQ(typed, std::vector<std::string>{"Target 1 of 1\r\nMMSI - 5\r\n\r\n"});
    // Select all first, since Copy takes the selection.
    window.SelectAll1Click();
    Settings.RemarksMode = false;
    window.Copy1Click();
    EXPECT_EQ(FromQt(QApplication::clipboard()->text()), "Target 1 of 1\nMMSI - 5");
    EXPECT_EQ(typed.size(), 1u);

    ShowAISInfo(true);
    // Closing only hides the window; showing it again keeps its text.
    window.close();
    EXPECT_TRUE(window.isHidden());
    ShowAISInfo(true);
    EXPECT_FALSE(window.isHidden());
    EXPECT_EQ(FromQt(window.Memo1->toPlainText()), "Target 1 of 1\nMMSI - 5");

    SetAISInfoTall(true);
    EXPECT_GE(window.height(), 550);
    EXPECT_GT(window.height(), normal);
    // Back to normal height, the text is cleared.
    SetAISInfoTall(false);
    EXPECT_EQ(window.height(), normal);
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());

    std::vector<int> topics;
    window.ShowHelp = [&](int topic) { topics.push_back(topic); };
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(topics, std::vector<int>{24});

    window.WordWrap1Click();
    EXPECT_FALSE(window.WordWrap1->isChecked());
    EXPECT_EQ(window.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(AISViewTest, TheSpinButtonSitsAtTheTopRightOfAMemoThatFillsTheWindow) {
    AISInfo = nullptr;
    TAISInfo window;
    AddTarget(366123456, 50.5, 1.25, 0.0004);
    TAISTarget& t = Store.AISTarget[1];
    t.ShipName = "RESTRICTED MANOEUVRE";
    t.Destination = "SOUTHAMPTON DOCKS";
    t.NavigationStatus = 3;
    SetAISInfoLines(FormatAISTargetInfo(1, now));
    window.show();
    for (const bool shown : {true, false, true}) {
        SetTgtNumVisible(shown);
        // Lets the layout apply the spinner's change before the geometry is read.
        QApplication::processEvents();
        EXPECT_EQ(window.Memo1->geometry(), window.rect()) << shown;
        const QRect text = window.Memo1->viewport()->geometry();
        const QRect spin = window.TgtNum->geometry();
        EXPECT_EQ(window.TgtNum->parentWidget(), window.Memo1);
        if (shown) {
            // In the corner, beside the text and not over it.
            EXPECT_EQ(spin.topLeft(), QPoint(text.right() + 1, text.top()));
            EXPECT_LE(spin.right(), window.Memo1->contentsRect().right());
        } else {
            EXPECT_TRUE(window.TgtNum->isHidden());
        }
        // Every line shows, the last one too.
        EXPECT_EQ(window.Memo1->verticalScrollBar()->maximum(), 0) << shown;
    }
}

}  // namespace

namespace {

// The target number spinner belongs to a table with targets in it: turning the highlight
// off over an empty table, clearing the table and the last target expiring all leave it hidden.
TEST_F(AISViewTest, TheTargetSpinnerShowsOnlyOverTargets) {
    AISInfo = nullptr;
    TAISInfo window;
    TMDIChild& w = OpenWindow();
    // With an empty table, turning the highlight off must still leave the spinner hidden.
    w.HighlightNearest1Click();
    ASSERT_FALSE(w.Picture.Options.HighlightNearest1);
    EXPECT_TRUE(window.TgtNum->isHidden());
    w.HighlightNearest1Click();
    AddTarget(1, 50, 1);
    w.HighlightNearest1Click();
    EXPECT_FALSE(window.TgtNum->isHidden());
    dialogs.Answers = {true};
    w.ClearAllTargets1Click();
    EXPECT_TRUE(window.TgtNum->isHidden());

    // The last target expires in a redraw of the targets shown.
    w.HighlightNearest1Click();
    // A day-old target, which the redraw that showing the targets makes expires at once.
    AddTarget(2, 50, 1, 1.0);
    w.ShowAISClick();
    ASSERT_EQ(Store.AISTargetCount, 0);
    EXPECT_TRUE(window.TgtNum->isHidden());
}

// Each stay-on-top mark and the window flag it stands for change together, both ways.
TEST_F(AISViewTest, TheTargetWindowStaysOnTopExactlyWhileItsItemIsChecked) {
    AISInfo = nullptr;
    TAISInfo window;
    // The window starts on top with its item checked; each trigger flips both.
    for (bool expected : {true, false, true}) {
        EXPECT_EQ(window.StayOnTop1->isChecked(), expected);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected);
        window.StayOnTop1->trigger();
    }
}

}  // namespace
