/*
 * Tests editing the chart store point by point and by survey grid: choosing a line type or pen up,
 * adding, snapping to, moving and deleting points, toggling chart edit mode, and starting a new
 * chart. A point's line type is kept in its stored latitude as 200 per type added to the latitude;
 * ChartLineType and ChartLatitude take the two apart. A pen-up break is a marker slot. The fixture
 * allocates the store and sets CosLat for 50°. Cursor sets the present position that adds, snaps
 * and grids work from, and Fill appends slots after ChartPointCount.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "charts/chart_editing.h"
#include "chart_fixtures.h"
#include "state/settings.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// 60 nautical miles of 1852 m, used to turn the grid's degree offsets into metres.
constexpr double kMetresPerDegree = 111120;

class ChartEditingTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        AllocateChartStore();
        Store.CosLat = std::cos(50 * std::numbers::pi / 180);
    }
    static TChartPoint& Slot(int i) { return (*Store.ChartStore)[i]; }
    static void Cursor(double lat, double lon) {
        Store.PresentLat = lat;
        Store.PresentLong = lon;
    }
    static void Fill(const std::vector<TChartPoint>& points) {
        for (const TChartPoint& p : points) Slot(++Store.ChartPointCount) = p;
    }
    static double StoredLat(int i) { return Real48ToDouble(Slot(i).Lat); }
    static double StoredLong(int i) { return Real48ToDouble(Slot(i).Long); }
};

TEST_F(ChartEditingTest, PenUpThenALineTypeGivesABreakAndTheLinesFirstPointByteForByte) {
    Cursor(50.0, 1.0);
    ASSERT_TRUE(Settings.PenUp1);
    // With PenUp1 set, the first add is a break: slot 1 holds the same bytes as -1.0 in both
    // coordinates.
    ASSERT_TRUE(AddChartPoint());
    ASSERT_TRUE(ChooseLineType(2));
    ASSERT_TRUE(AddChartPoint());
    EXPECT_EQ(Store.ChartPointCount, 2);
    EXPECT_EQ(HexBytes(Slot(1).Lat.Bytes.data(), 6), "81 00 00 00 00 80");
    EXPECT_EQ(HexBytes(Slot(1).Long.Bytes.data(), 6), "81 00 00 00 00 80");
    // Type 2 stores latitude 50 + 2 × 200 = 450 and the longitude unchanged, and SnapIndex follows
    // the slot just added.
    EXPECT_EQ(Slot(2).Lat, *DoubleToReal48(450.0));
    EXPECT_EQ(Slot(2).Long, *DoubleToReal48(1.0));
    EXPECT_EQ(Store.SnapIndex, 2);

    // The pen state chosen again is no change and adds nothing.
    EXPECT_FALSE(ChooseLineType(2));
    EXPECT_EQ(Store.ChartPointCount, 2);
}

TEST_F(ChartEditingTest, PointsOfSeveralTypesAndBreaksKeepTheirTypes) {
    struct Step { int type; double lat; };  // type -1: pen up
    // Type -1 here means ChoosePenUp. Each add stores either a break or a point carrying the type
    // chosen last, which stays current afterwards.
    const Step steps[] = {{0, 50.1}, {3, 50.2}, {-1, 50.3}, {6, 50.4}, {1, 50.5}};
    for (const Step& s : steps) {
        if (s.type < 0) ChoosePenUp(); else ChooseLineType(s.type);
        Cursor(s.lat, 1.5);
        ASSERT_TRUE(AddChartPoint());
    }
    ASSERT_EQ(Store.ChartPointCount, 5);
    for (int i = 1; i <= 5; ++i) {
        const Step& s = steps[i - 1];
        if (s.type < 0) {
            EXPECT_TRUE(IsPenUp(Slot(i))) << i;
            continue;
        }
        EXPECT_EQ(ChartLineType(StoredLat(i)), s.type) << i;
        EXPECT_NEAR(ChartLatitude(StoredLat(i)), s.lat, 1e-9) << i;
    }
    EXPECT_EQ(Store.LineType, 1);
    EXPECT_EQ(Store.LineTypeOffset, 200);
}

TEST_F(ChartEditingTest, ALineTypeMovesTheCursorIntoTheChartDatumOnlyForAnEventMarkWithFixesRunning) {
    struct Case { bool event, open; int interval; bool shifted; };
    // Only the first case has an event sentence, NMEA open and a non-zero fix interval, and only
    // it moves the cursor. The latitude offset is added (50.01) and the longitude offset
    // subtracted (0.98).
    const Case cases[] = {{true, true, 1000, true}, {false, true, 1000, false},
                          {true, false, 1000, false}, {true, true, 0, false}};
    for (const Case& c : cases) {
        ResetSettings();
        Store.EventSentence = c.event;
        Store.NmeaOpen = c.open;
        Store.FixIntervalMs = c.interval;
        Store.LatOffset = 0.01;
        Store.LongOffset = 0.02;
        Cursor(50.0, 1.0);
        ChooseLineType(4);
        EXPECT_DOUBLE_EQ(Store.PresentLat, c.shifted ? 50.01 : 50.0) << c.event << c.open << c.interval;
        EXPECT_DOUBLE_EQ(Store.PresentLong, c.shifted ? 0.98 : 1.0) << c.event << c.open << c.interval;
    }
}

TEST_F(ChartEditingTest, AFullStoreTakesNoPointAndStaysAsItWas) {
    for (int i = 1; i <= kChartStoreSize; ++i) Slot(i) = Pt(50 + i * 1e-4, 1.0);
    Store.ChartPointCount = kChartStoreSize;
    Store.SnapIndex = 7;
    const TChartStore before = *Store.ChartStore;
    ChooseLineType(1);
    EXPECT_FALSE(AddChartPoint());
    EXPECT_EQ(Store.ChartPointCount, kChartStoreSize);
    EXPECT_EQ(Store.SnapIndex, 7);
    EXPECT_TRUE(*Store.ChartStore == before);
}

TEST_F(ChartEditingTest, TheNearestPointWinsAndOfEqualDistancesTheLowerSlot) {
    // The search measures from the latitude with the type taken off. The slot found sets SnapIndex
    // and LineTypeOffset: 0 for slot 1, 400 for slot 2's type 2.
    Fill({Pt(50.0, 1.0), Pt(50.2, 1.0, 2), Pt(50.4, 1.0)});
    Cursor(50.1, 1.0);  // midway between slots 1 and 2
    EXPECT_EQ(FindNearestChartPoint(), 1);
    EXPECT_EQ(Store.LineTypeOffset, 0);
    Cursor(50.19, 1.0);
    EXPECT_EQ(FindNearestChartPoint(), 2);
    EXPECT_EQ(Store.SnapIndex, 2);
    EXPECT_EQ(Store.LineTypeOffset, 400);

    // A break stands at -1, -1 (1 S 1 E) like any point.
    Fill({EmptyChartPoint});
    Cursor(-1.01, -0.99);
    EXPECT_EQ(FindNearestChartPoint(), 4);
    EXPECT_TRUE(SnapToChart());
    EXPECT_DOUBLE_EQ(Store.PresentLat, -1.0);
    EXPECT_DOUBLE_EQ(Store.PresentLong, -1.0);
}

TEST_F(ChartEditingTest, SnappingToAnEmptyChartChangesNothing) {
    Cursor(50.0, 1.0);
    Store.LineTypeOffset = 600;
    EXPECT_EQ(FindNearestChartPoint(), 0);
    EXPECT_FALSE(SnapToChart());
    EXPECT_FALSE(ChangeSnappedPoint(false));
    EXPECT_FALSE(DeleteSnappedPoint());
    EXPECT_EQ(Store.SnapIndex, 0);
    EXPECT_EQ(Store.LineTypeOffset, 600);
    EXPECT_DOUBLE_EQ(Store.PresentLat, 50.0);
    EXPECT_EQ(Store.ChartPointCount, 0);
}

TEST_F(ChartEditingTest, ASnappedPointMovedKeepsItsOwnLineType) {
    Fill({Pt(50.0, 1.0, 0), Pt(50.1, 1.1, 3)});
    ChooseLineType(1);
    // Snapping puts the cursor on slot 2's latitude without its type. Moving the point then keeps
    // its type 3, not the chosen type 1.
    Cursor(50.09, 1.1);
    ASSERT_TRUE(SnapToChart());
    EXPECT_DOUBLE_EQ(Store.PresentLat, ChartLatitude(StoredLat(2)));
    Cursor(50.3, 1.3);
    ASSERT_TRUE(ChangeSnappedPoint(false));
    EXPECT_EQ(ChartLineType(StoredLat(2)), 3);
    EXPECT_NEAR(ChartLatitude(StoredLat(2)), 50.3, 1e-9);
    EXPECT_NEAR(StoredLong(2), 1.3, 1e-9);
    EXPECT_EQ(Store.ChartPointCount, 2);
}

TEST_F(ChartEditingTest, DeletingWalksBackThroughThePointsAddedLast) {
    ChooseLineType(0);
    for (int i = 1; i <= 5; ++i) {
        Cursor(50 + i * 0.01, 1.0);
        AddChartPoint();
    }
    // A delete turns the snapped slot into a break, so the count stays 5, and snaps to the slot
    // before. Three deletes from slot 5 leave breaks in slots 3 to 5 and SnapIndex at 2.
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(DeleteSnappedPoint());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(IsPenUp(Slot(i)), i >= 3) << i;
    EXPECT_EQ(Store.SnapIndex, 2);
    EXPECT_EQ(Store.ChartPointCount, 5);
}

TEST_F(ChartEditingTest, WithoutASnappedPointMoveAndDeleteTakeThePointNearestTheCursor) {
    // 0: none yet; 9: left behind by an undone grid or a smaller chart.
    for (int stale : {0, 9}) {
        ResetStore();
        AllocateChartStore();
        Store.CosLat = 0.6;
        Fill({Pt(50.0, 1.0), Pt(50.1, 1.0, 5), Pt(50.2, 1.0)});
        Store.SnapIndex = stale;
        Cursor(50.11, 1.01);
        // With SnapIndex 0 or past the count, move and delete act on the slot nearest the cursor:
        // slot 2, then slot 3. SnapIndex is 2 after each.
        ASSERT_TRUE(ChangeSnappedPoint(false)) << stale;
        EXPECT_EQ(Store.SnapIndex, 2) << stale;
        EXPECT_EQ(ChartLineType(StoredLat(2)), 5) << stale;
        EXPECT_NEAR(StoredLong(2), 1.01, 1e-9) << stale;
        Store.SnapIndex = stale;
        Cursor(50.19, 1.0);
        ASSERT_TRUE(DeleteSnappedPoint()) << stale;
        EXPECT_TRUE(IsPenUp(Slot(3))) << stale;
        EXPECT_EQ(Store.SnapIndex, 2) << stale;
        EXPECT_EQ(Store.ChartPointCount, 3) << stale;
    }
}

TEST_F(ChartEditingTest, ChartEditModeIsEnteredOnlyWithOneViewAndAnEmptyTrack) {
    struct Case { bool on; int views, fixes; TChartEditChange change; bool onAfter; };
    const Case cases[] = {
        {false, 1, 0, TChartEditChange::Entered, true},
        {false, 2, 0, TChartEditChange::Refused, false},
        {false, 1, 3, TChartEditChange::Refused, false},
        {false, 0, 0, TChartEditChange::Refused, false},
        {true, 2, 3, TChartEditChange::Left, false},
    };
    for (const Case& c : cases) {
        ResetStore();
        ResetSettings();
        SetChartEditMode(c.on);
        Store.FixCount = c.fixes;
        Store.ChartPointCount = 42;
        Store.AutoLoadChart = c.onAfter;  // the opposite of what it must become
        // Entering needs exactly one view and no fixes; leaving works whatever the views and
        // fixes. Entering records the point count, 42, in GridUndoCount, and AutoLoadChart ends as
        // the opposite of the edit mode.
        EXPECT_EQ(ToggleChartEditMode(c.views), c.change) << c.views << " " << c.fixes;
        EXPECT_EQ(Store.ChartEditMode, c.onAfter);
        EXPECT_EQ(Store.AutoLoadChart, !c.onAfter);
        EXPECT_EQ(Store.GridUndoCount, c.change == TChartEditChange::Entered ? 42 : 0);
    }
}

TEST_F(ChartEditingTest, ANewChartIsOneBreakWithoutOffsets) {
    Store.ChartName = "solent";
    Store.LatOffset = 0.1;
    Store.LongOffset = 0.2;
    StartNewChart();
    EXPECT_EQ(Store.ChartName, "New Chart");
    EXPECT_EQ(Store.ChartPointCount, 1);
    EXPECT_TRUE(IsPenUp(Slot(1)));
    EXPECT_EQ(Store.LatOffset, 0);
    EXPECT_EQ(Store.LongOffset, 0);
}

// A grid point as metres north and east of the cursor.
struct Metres {
    double North, East;
};

class SurveyGridTest : public ChartEditingTest {
protected:
    // East is the negative of the longitude difference, scaled by CosLat, so in these tests a
    // larger longitude lies to the west. North is measured from the latitude with the type taken
    // off.
    Metres At(int slot) const {
        return {(ChartLatitude(StoredLat(slot)) - Store.PresentLat) * kMetresPerDegree,
                -(StoredLong(slot) - Store.PresentLong) * kMetresPerDegree * Store.CosLat};
    }
    void ExpectAt(int slot, Metres m) const {
        Metres got = At(slot);
        EXPECT_NEAR(got.North, m.North, 1e-3) << "slot " << slot;
        EXPECT_NEAR(got.East, m.East, 1e-3) << "slot " << slot;
    }
    static Metres Centre(Metres a, Metres b) { return {(a.North + b.North) / 2, (a.East + b.East) / 2}; }
};

TEST_F(SurveyGridTest, NorthwardLinesLieSideBySideToTheWest) {
    Cursor(50.0, 0.0);
    // Two lines of 100 m, 10 m apart, on bearing 0 take 3 × 2 + 2 = 8 slots: a break before each
    // line's two ends, then two closing breaks. The second line lies 10 m west. The returned half
    // line equals the second end's offset, 50 m south.
    TGridHalfLine v = MakeSurveyGrid({2, 100, 10, 0, false});
    ASSERT_EQ(Store.ChartPointCount, 8);
    for (int breakSlot : {1, 4, 7, 8}) EXPECT_TRUE(IsPenUp(Slot(breakSlot))) << breakSlot;
    ExpectAt(2, {50, 0});
    ExpectAt(3, {-50, 0});
    ExpectAt(5, {50, -10});
    ExpectAt(6, {-50, -10});
    EXPECT_EQ(Store.SnapIndex, 8);
    EXPECT_EQ(Store.GridUndoCount, 0);
    EXPECT_NEAR(v.dLat * kMetresPerDegree, -50, 1e-3);
    EXPECT_NEAR(v.dLong, 0, 1e-12);
}

TEST_F(SurveyGridTest, LinesOnOtherBearingsStartAtTheirBearingsEnd) {
    Cursor(50.0, 0.0);
    MakeSurveyGrid({2, 100, 10, 90, false});
    // East-west lines, the first end east of the centre, the next line to the north.
    ExpectAt(2, {0, 50});
    ExpectAt(3, {0, -50});
    ExpectAt(5, {10, 50});

    const int base = Store.ChartPointCount;
    // At 45°, each half line is 50/√2 m both north and east. The next line's centre is 10 m away
    // at right angles, 10/√2 north and 10/√2 west. GridUndoCount holds the count from before this
    // grid.
    MakeSurveyGrid({2, 100, 10, 45, false});
    const double h = 50 / std::numbers::sqrt2, s = 10 / std::numbers::sqrt2;
    ExpectAt(base + 2, {h, h});
    ExpectAt(base + 3, {-h, -h});
    Metres next = Centre(At(base + 5), At(base + 6));
    EXPECT_NEAR(next.North, s, 1e-3);
    EXPECT_NEAR(next.East, -s, 1e-3);
    EXPECT_EQ(Store.GridUndoCount, base);
}

TEST_F(SurveyGridTest, AlternateLinesTakeTheNextTypeAndSixIsFollowedByZero) {
    ChooseLineType(6);
    Cursor(50.0, 0.0);
    MakeSurveyGrid({4, 100, 10, 0, true});
    // A line's ends sit at slots 2 + 3 × line and the slot after. Odd lines take the type after 6,
    // which wraps to 0, and type 6 is the chosen type again afterwards.
    for (int line = 0; line < 4; ++line)
        for (int end = 0; end < 2; ++end)
            EXPECT_EQ(ChartLineType(StoredLat(2 + 3 * line + end)), line % 2 ? 0 : 6) << line;
    EXPECT_EQ(Store.LineTypeOffset, 1200);
    AddChartPoint();
    EXPECT_EQ(ChartLineType(StoredLat(Store.ChartPointCount)), 6);
}

TEST_F(SurveyGridTest, AGridMayFillTheStoreExactly) {
    const int lines = 100;
    // Exactly 3 × 100 + 2 slots are left free: 100 lines fit, 101 do not, and the closing break
    // lands in the last slot.
    Store.ChartPointCount = kChartStoreSize - (3 * lines + 2);
    EXPECT_FALSE(GridFits(lines + 1));
    ASSERT_TRUE(GridFits(lines));
    MakeSurveyGrid({lines, 100, 10, 30, false});
    EXPECT_EQ(Store.ChartPointCount, kChartStoreSize);
    EXPECT_TRUE(IsPenUp(Slot(kChartStoreSize)));
}

TEST_F(SurveyGridTest, UndoDropsTheGridAndNeverAddsSlotsBack) {
    Fill({Pt(50.0, 1.0), Pt(50.1, 1.0)});
    // Three lines take 11 slots, and undo returns the count to GridUndoCount, 2. An undo count
    // above the current count leaves the count as it is.
    MakeSurveyGrid({3, 100, 10, 0, false});
    EXPECT_EQ(Store.ChartPointCount, 2 + 11);
    UndoSurveyGrid();
    EXPECT_EQ(Store.ChartPointCount, 2);

    Store.GridUndoCount = 40;
    UndoSurveyGrid();
    EXPECT_EQ(Store.ChartPointCount, 2);
}

TEST_F(SurveyGridTest, TheStatusTextShowsTheHalfLineInTheGeneralFormat) {
    // Latitude then longitude: -4.5e-5 is written without an exponent, while -4.5e-6 takes one,
    // written E-6.
    EXPECT_EQ(GridHalfLineText({-4.49964003333333e-5, 0.000125}), "-0.0000449964003333333 / 0.000125");
    EXPECT_EQ(GridHalfLineText({-4.49964e-6, 0}), "-4.49964E-6 / 0");
}

// Alternate lines step from the chosen type and back; a single line, the lines of 5 (the
// last type that steps up) and those after a wrap tell the rule's branches apart, and the
// chosen type is the one after every grid.
TEST_F(SurveyGridTest, AlternateLineTypesFromEachStartingType) {
    const struct {
        int type, lines;
        std::vector<int> types;
    } cases[] = {{2, 1, {2}}, {3, 3, {3, 4, 3}}, {5, 2, {5, 6}}, {6, 2, {6, 0}}, {0, 2, {0, 1}}};
    for (const auto& c : cases) {
        Store.ChartPointCount = 0;
        ChooseLineType(c.type);
        Cursor(50.0, 0.0);
        // Alternate lines take the starting type plus one, 6 wrapping to 0, and the others take
        // the starting type. The offset after each grid is 200 × the starting type.
        MakeSurveyGrid({c.lines, 100, 10, 0, true});
        std::vector<int> got;
        for (int line = 0; line < c.lines; ++line) got.push_back(ChartLineType(StoredLat(2 + 3 * line)));
        EXPECT_EQ(got, c.types) << "from type " << c.type;
        EXPECT_EQ(Store.LineTypeOffset, 200 * c.type) << "from type " << c.type;
    }
}

}  // namespace

namespace {

// Ties that survive the chart store: every latitude and longitude below, the line type's
// offset included, is a short binary fraction that the six-byte real holds exactly, so the
// two distances compared are equal to the last bit and only the rule for a tie picks the slot.
TEST_F(ChartEditingTest, ATieHeldExactlyByTheStoreGoesToTheLowerSlot) {
    struct Point { double lat, lon; int type; };
    struct Case {
        const char* what;
        Point first, second;
        double lat, lon;
    };
    // In the east-west case the cursor is 0.25° from both 0.75 and 1.25, and CosLat scales both
    // distances alike, so slot 1's type 5 does not break the tie.
    const Case cases[] = {
        {"north and south, the type taken off", {50.0, 1.0, 0}, {50.25, 1.0, 2}, 50.125, 1.0},
        {"the same pair the other way round", {50.25, 1.0, 2}, {50.0, 1.0, 0}, 50.125, 1.0},
        {"east and west, through CosLat", {50.0, 0.75, 5}, {50.0, 1.25, 0}, 50.0, 1.0},
    };
    for (const Case& c : cases) {
        Store.ChartPointCount = 0;
        Fill({Pt(c.first.lat, c.first.lon, c.first.type), Pt(c.second.lat, c.second.lon, c.second.type)});
        int slot = 0;
        for (const Point& p : {c.first, c.second}) {
            ++slot;
            ASSERT_EQ(StoredLat(slot), p.lat + 200 * p.type) << c.what;
            ASSERT_EQ(StoredLong(slot), p.lon) << c.what;
        }
        Cursor(c.lat, c.lon);
        // Slot 1 wins each tie, even with the pair swapped, and LineTypeOffset comes from its
        // type.
        EXPECT_EQ(FindNearestChartPoint(), 1) << c.what;
        EXPECT_EQ(Store.LineTypeOffset, 200 * c.first.type) << c.what;
    }
}

}  // namespace
