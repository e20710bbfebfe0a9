// The chart view's pop-up menu and its commands: the items in order, route editing at the
// clicked pixel with the route waypoint name dialog, the chart information panel and the
// area of the region around the cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextCursor>

#include <filesystem>

#include "geo/area_measure.h"
#include "dialogs/help_topics.h"
#include "qt_text.h"
#include "qt_text_lines.h"
#include "route_wp_name_dialog.h"
#include "waypoints/routes.h"
#include "view_test_support.h"

namespace {

constexpr TColor kYellow = 0x00FFFF, kFore = 0xFFFFFF;

}  // namespace

class CommandsTest : public ViewTest {
protected:
    void TearDown() override {
        delete OKrightDlg;
        ViewTest::TearDown();
    }
    // A view in chart edit mode on the chart harbour of the folder charts: its notes are
    // charts/harbour.inf.
    TMDIChild& OpenHarbourForEditing(const TempFolder& charts) {
        Store.ChartDir = charts.Path() + "/";
        Store.ChartName = "harbour";
        Store.ChartEditMode = true;
        return OpenWindow();
    }
    // The right click that opens the menu puts the cursor on the pixel.
    void ClickMenuAt(TMDIChild& w, int x, int y) {
        QTest::mousePress(w.Image1, Qt::RightButton, {}, QPoint(x, y));
        w.PopupMenu1->close();
    }
};

TEST_F(CommandsTest, PopupMenuHasTheItemsInOrderWithShortcutsAndHints) {
    TMDIChild& w = OpenWindow();
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* hint;
    };
    const Item items[] = {
        {"AddRouteWaypoint1", "&Add Route Waypoint", "Ctrl+R", "Append a waypoint to the current route"},
        {"InsertWaypoint1", "Insert &Route Waypoint", "", "Insert waypoint at current position in route"},
        {"EditRoute1", "&Edit Route Waypoint", "", "Re-position current route waypoint"},
        {"DeleteSelectedWaypoint1", "&Delete Route Waypoint", "", "Delete current route waypoint"},
        {"", "", "", ""},
        {"WaypointSnapMode", "Waypoint &Snap Mode", "", "Enable / Disable snapping to nearest chart waypoint"},
        {"ShowToolBar1", "Show ToolBar", "Ctrl+T", "Show / Hide this view's side toolbar"},
        {"Information1", "&Chart Information", "Ctrl+I", "Show / Hide current chart's information panel"},
        {"", "", "", ""},
        {"Delete1", "&View Properties", "F12", "Select features in this view"},
        {"Area1", "&Area", "", "Calculate area ..."},
        {"CopyView1", "Cop&y View", "", "Copy this view to clipboard"},
        {"", "", "", ""},
        {"ReCentre1", "Re-Centre", "F5", "Re-centre on cursor position"},
        {"ZoomOut2x", "Zoom Out", "F6", "Zoom out 2x with centre at cursor"},
        {"ZoomIn2x", "Zoom In", "F7", "Zoom in 2x with centre at cursor"},
        {"ZoomFullChart", "Zoom 1:1", "F8", "Display whole chart"},
        {"", "", "", ""},
        {"PlaybackLog1", "Playback Log", "Ctrl+G", "Playback the current quick log in this view"},
        {"ShowChts", "Show Charts", "", ""},
        {"N4", "", "", ""},
    };
    const QList<QAction*> actions = w.PopupMenu1->actions();
    ASSERT_GE(actions.size(), qsizetype(std::size(items)));
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const QAction* a = actions[qsizetype(i)];
        EXPECT_EQ(a->objectName().toStdString(), items[i].name) << i;
        EXPECT_EQ(FromQt(a->text()), items[i].caption) << i;
        EXPECT_EQ(a->shortcut().toString().toStdString(), items[i].shortcut) << i;
        EXPECT_EQ(FromQt(a->toolTip()), *items[i].hint ? items[i].hint : FromQt(a->text())) << i;
    }
    EXPECT_EQ(w.PopupMenu1->property(kHelpContextProperty).toInt(), 20);
    EXPECT_TRUE(w.ShowToolBar1->isChecked());

    // Snapping is the program's one flag: the mark shows it whenever the menu opens.
    Store.WPSnapMode = true;
    w.PopupMenu1Popup();
    EXPECT_TRUE(w.WaypointSnapMode->isChecked());
    w.WaypointSnapMode->trigger();
    EXPECT_FALSE(Store.WPSnapMode);
    EXPECT_FALSE(w.WaypointSnapMode->isChecked());

    w.ShowToolBar1->trigger();
    EXPECT_TRUE(w.Panel1->isHidden());
    EXPECT_FALSE(w.ShowToolBar1->isChecked());
    w.ShowToolBar1->trigger();
    EXPECT_FALSE(w.Panel1->isHidden());
    EXPECT_TRUE(w.ShowToolBar1->isChecked());

    w.CopyView1->trigger();
    EXPECT_EQ(host.Copies, 1);
}

TEST_F(CommandsTest, RouteCommandsWorkAtTheClickedPixel) {
    TMDIChild& w = OpenWindow();
    ClickMenuAt(w, 700, 500);
    const TPosition first = w.Picture.PositionOf(700, 500);
    w.AddRouteWaypoint1->trigger();
    ASSERT_EQ(Store.RouteCount, 1);
    EXPECT_EQ(Store.RouteWP[1], (TLatLong{first.Lat, first.Long}));
    EXPECT_TRUE(Store.RouteChanged);
    EXPECT_FALSE(Store.KeepActiveWP);
    // The redraw centres on the cursor: the waypoint's red route mark lies at the centre now.
    EXPECT_EQ(w.Picture.View.CentreLat, first.Lat);

    ClickMenuAt(w, 800, 600);
    w.AddRouteWaypoint1->trigger();
    Store.ActiveWP = 2;
    ClickMenuAt(w, 900, 650);
    const TPosition inserted = w.Picture.PositionOf(900, 650);
    w.InsertWaypoint1->trigger();
    ASSERT_EQ(Store.RouteCount, 3);
    EXPECT_EQ(Store.RouteWP[2], (TLatLong{inserted.Lat, inserted.Long}));
    EXPECT_TRUE(Store.KeepActiveWP);

    Store.RouteChanged = false;
    Store.ActiveWP = 1;
    w.DeleteSelectedWaypoint1->trigger();
    EXPECT_EQ(Store.RouteCount, 2);
    EXPECT_EQ(Store.RouteWP[1], (TLatLong{inserted.Lat, inserted.Long}));
    EXPECT_TRUE(Store.RouteChanged);
}

TEST_F(CommandsTest, EditRouteWaypointNamesMovesOrDoesNothingOnCancel) {
    TMDIChild& w = OpenWindow();
    std::string shownName;
    bool shownMove = true;
    std::string typed;
    bool move = false;
    dialogs.FormResponders["OKrightDlg"] = [&] {
        shownName = FromQt(OKrightDlg->NewWPname->text());
        shownMove = OKrightDlg->MoveWP->isChecked();
        OKrightDlg->NewWPname->setText(ToQt(typed));
        OKrightDlg->MoveWP->setChecked(move);
        return mrOk;
    };

    // No active waypoint: an empty name, and OK asks for one.
    w.EditRoute1Click();
    EXPECT_EQ(shownName, "");
    EXPECT_FALSE(shownMove);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Select a waypoint first !"});
    EXPECT_EQ(FromQt(OKrightDlg->windowTitle()), "Edit Selected Route Waypoint");
    EXPECT_EQ(FromQt(OKrightDlg->MoveWP->text()), "Move WP to Cursor  Position");
    // F1 in the dialog opens its topic.
    OKrightDlg->show();
    QApplication::setActiveWindow(OKrightDlg);
    QTest::keyClick(OKrightDlg, Qt::Key_F1);
    OKrightDlg->hide();
    EXPECT_EQ(host.HelpTopics, std::vector<int>{25});

    Store.RouteCount = 2;
    Store.RouteWP[2] = {51, 2};
    Store.RouteWPName[2] = "Harbour entrance buoy   19   ";
    Store.ActiveWP = 2;
    ClickMenuAt(w, 700, 500);
    move = true;
    w.EditRoute1->trigger();
    EXPECT_EQ(shownName, "Harbour entrance buoy   ");  // the first 24 characters, blanks kept
    EXPECT_EQ(Store.RouteWP[2], (TLatLong{Store.PresentLat, Store.PresentLong}));
    EXPECT_EQ(Store.RouteWPName[2], DefaultRouteWPName(2));
    EXPECT_TRUE(Store.KeepActiveWP);
    EXPECT_TRUE(Store.RouteChanged);

    // Cancel: nothing at all.
    Store.KeepActiveWP = Store.RouteChanged = false;
    dialogs.FormResponders["OKrightDlg"] = [] { return mrCancel; };
    const TLatLong before = Store.RouteWP[2];
    const double centre = w.Picture.View.CentreLat;
    ClickMenuAt(w, 300, 300);
    w.EditRoute1Click();
    EXPECT_EQ(Store.RouteWP[2], before);
    EXPECT_FALSE(Store.KeepActiveWP);
    EXPECT_FALSE(Store.RouteChanged);
    EXPECT_EQ(w.Picture.View.CentreLat, centre);
}

TEST_F(CommandsTest, InformationPanelShowsAndInEditModeSavesTheChartsNotes) {
    TempFolder charts;
    Store.ChartDir = charts.Path() + "/";
    Store.ChartName = "harbour";
    TMDIChild& w = OpenWindow();
    auto shown = [&] { return !w.Memo1->isHidden(); };

    // Without a file outside edit mode: the warning, and no panel.
    w.Information1->trigger();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"No Information available!"});
    EXPECT_FALSE(shown());
    EXPECT_FALSE(w.Information1->isChecked());

    // A file named in other letter case is found and shown, read-only, at the cursor.
    WriteAll(charts / "Harbour.INF", "Rocks \xB0 north\r\nLeading lights\r\n");
    ClickMenuAt(w, 200, 150);
    w.Information1->trigger();
    EXPECT_TRUE(shown());
    EXPECT_TRUE(w.Information1->isChecked());
    EXPECT_EQ(FromQtLines(w.Memo1->toPlainText()), "Rocks \xB0 north\r\nLeading lights");
    EXPECT_TRUE(w.Memo1->isReadOnly());
    EXPECT_EQ(w.Memo1->pos(), QPoint(200, 150));
    w.Information1->trigger();
    EXPECT_FALSE(shown());
    EXPECT_EQ(ReadAll(charts / "Harbour.INF"), "Rocks \xB0 north\r\nLeading lights\r\n");

    // In edit mode without a file: the warning, then an empty editable panel (not the
    // other chart's notes it held), written on closing.
    Store.ChartName = "other";
    Store.ChartEditMode = true;
    dialogs.Messages.clear();
    w.Information1->trigger();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"No Information available!"});
    EXPECT_TRUE(shown());
    EXPECT_FALSE(w.Memo1->isReadOnly());
    EXPECT_EQ(w.Memo1->toPlainText(), "");
    EXPECT_EQ(FromQt(w.Memo1->toolTip()), "CTRL+I to Save changes !");
    w.Memo1->setPlainText(ToQtLines("Moorings\r\nFuel \xA3"));
    w.Information1->trigger();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(w.Memo1->isReadOnly());
    EXPECT_EQ(FromQt(w.Memo1->toolTip()), "CTRL+I to Close !");
    EXPECT_EQ(ReadAll(charts / "other.inf"), "Moorings\r\nFuel \xA3\r\n");

    // A failed write is reported and the panel stays open with what was typed.
    w.Information1->trigger();
    Store.ChartDir = charts / "gone/";
    w.Memo1->setPlainText("Typed");
    dialogs.Messages.clear();
    w.Information1->trigger();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error writing chart information file!"});
    EXPECT_EQ(dialogs.Messages.back().Kind, TMsgKind::Error);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(w.Information1->isChecked());
    EXPECT_EQ(w.Memo1->toPlainText(), "Typed");
}

TEST_F(CommandsTest, InformationOpenedAndClosedInEditModeLeavesItsFileByteForByte) {
    TempFolder charts;
    TMDIChild& w = OpenHarbourForEditing(charts);
    const std::string file = charts / "harbour.inf";
    for (const std::string notes : {"Depth\xA0" "2 m\r\n\r\n", "Last line without end", "Unix\nlines\n", "\r\n", ""}) {
        WriteAll(file, notes);
        w.Information1->trigger();
        ASSERT_TRUE(w.Information1->isChecked());
        w.Information1->trigger();
        EXPECT_EQ(ReadAll(file), notes);
    }
    // An edit keeps the no-break space and the empty last line of what was not edited.
    WriteAll(file, "Depth\xA0" "2 m\r\n\r\n");
    w.Information1->trigger();
    w.Memo1->moveCursor(QTextCursor::Start);
    w.Memo1->insertPlainText("Moorings\n");
    w.Information1->trigger();
    EXPECT_EQ(ReadAll(file), "Moorings\r\nDepth\xA0" "2 m\r\n\r\n");
    EXPECT_TRUE(dialogs.Messages.empty());

    // A file far beyond a few pages of notes is not shown, so it cannot be saved over in part.
    const std::string huge(300 * 1024, 'n');
    WriteAll(file, huge);
    w.Information1->trigger();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Chart Information file too large to show (more than 256 KB)!"});
    EXPECT_FALSE(w.Information1->isChecked());
    EXPECT_TRUE(w.Memo1->isHidden());
    EXPECT_EQ(ReadAll(file), huge);
}

// Notes of 2 GB (a hole that costs no disk) are refused having read no more than the panel
// shows, and are never saved over; notes put in their place show at the next Ctrl+I.
TEST_F(CommandsTest, InformationOfAnySizeIsReadOnlyAsFarAsThePanelShows) {
    TempFolder charts;
    TMDIChild& w = OpenHarbourForEditing(charts);
    const std::string file = charts / "harbour.inf";
    MakeSparseFile(file, kSparseFileBytes);
    EXPECT_LE(BytesReadBy([&] { w.Information1->trigger(); }), 256u * 1024 + 1);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Chart Information file too large to show (more than 256 KB)!"});
    EXPECT_FALSE(w.Information1->isChecked());
    EXPECT_TRUE(w.Memo1->isHidden());
    EXPECT_EQ(std::filesystem::file_size(file), kSparseFileBytes);
    WriteAll(file, "Depth 2 m\r\n");
    w.Information1->trigger();
    EXPECT_TRUE(w.Information1->isChecked());
    EXPECT_EQ(w.Memo1->toPlainText(), "Depth 2 m");
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST_F(CommandsTest, AreaIsRefusedWhilePositionsComeInOrAreLogged) {
    TMDIChild& w = OpenWindow();
    const std::string refusal = "Close NMEA server or turn DR mode off and purge the log first !";
    for (int k = 0; k < 3; ++k) {
        Store.NmeaOpen = k == 0;
        Store.DRMode = k == 1;
        Store.FixCount = k == 2 ? 1 : 0;
        dialogs.Messages.clear();
        w.Area1Click();
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{refusal}) << k;
        EXPECT_TRUE(w.Picture.WaypointsOn);
    }
}

TEST_F(CommandsTest, AreaTurnsTheLayersOffAndReportsTheRegion) {
    Store.PlotWidth = 200;
    Store.PlotHeight = 150;
    Store.DistUnitFactor = 1;
    Store.CosLat = 1;
    Store.AreaFactor = 1;
    TMDIChild& w = OpenWindow();
    w.ShowAISClick();
    w.Area1Click();
    EXPECT_FALSE(w.Picture.WaypointsOn || w.Picture.TrackOn || w.Picture.RouteOn || w.Picture.SurveyLogOn ||
                 w.Picture.TidesOn || w.Picture.Options.ShowAIS || w.ShowAIS->isChecked());
    // An empty chart: the whole bitmap inside its edge but the cursor cross's inverted pixels.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);
    EXPECT_EQ(dialogs.Messages[0].Text, AreaText(199 * 149 - 4 * 27, w.Picture.Zoom));
    // The redraw afterwards takes the fill away again.
    EXPECT_EQ(w.Picture.Canvas.Pixel(5, 5), Store.ChartBackColor);
}

TEST_F(CommandsTest, AreaKeepsTheHourglassUntilTheFillIsTakenAway) {
    // Records whether the hourglass shows while the answer stands on the screen.
    struct CursorDialogs : ScriptedDialogs {
        std::vector<bool> Busy;
        void ShowMessage(TMsgKind kind, const std::string& text) override {
            ScriptedDialogs::ShowMessage(kind, text);
            Busy.push_back(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        }
    } boxes;
    InstallDialogService(&boxes);
    Store.PlotWidth = 200;
    Store.PlotHeight = 150;
    TMDIChild& w = OpenWindow();
    w.Area1Click();
    ASSERT_EQ(boxes.Messages.size(), 1u);
    EXPECT_EQ(boxes.Busy, std::vector<bool>{true});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    InstallDialogService(&dialogs);
}

TEST_F(CommandsTest, AreaFillIsBoundedByOtherColoursAndCountsTheForeground) {
    Store.PlotWidth = 200;
    Store.PlotHeight = 150;
    TChartPicture& p = Open();
    p.NewViewBitmap();
    // A closed box in the foreground colour around the cursor and its cross.
    p.Canvas.SetPenColor(kFore);
    p.Canvas.MoveTo(40, 30);
    for (auto [x, y] : {std::pair{160, 30}, {160, 120}, {40, 120}, {40, 30}}) p.Canvas.LineTo(x, y);
    p.PlotX = 100;
    p.PlotY = 75;
    p.DrawCursorCross(100, 75, 10);
    const std::int64_t border = 2 * 120 + 2 * 90, inside = 119 * 89 - 4 * 27;
    EXPECT_EQ(p.FillAndCountArea(), inside + border);
    EXPECT_EQ(p.Canvas.Pixel(110, 80), kYellow);
    EXPECT_EQ(p.Canvas.Pixel(20, 20), Store.ChartBackColor);
    EXPECT_EQ(p.Canvas.BrushColor(), Store.ChartBackColor);

    // A yellow background: the fill is in the region's own colour and still ends.
    Store.ChartBackColor = kYellow;
    p.NewViewBitmap();
    EXPECT_EQ(p.FillAndCountArea(), 199 * 149);
}
