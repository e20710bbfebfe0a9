/*
 * Tests TWPeditDlg alone (typing aids in the position fields, position and grid conversion, the
 * shape-driven radius field and preview, chartlets, the averaged position and help) and through
 * TMainForm's add, edit, show and delete waypoint commands. Those commands open the global
 * WPeditDlg modally through the dialog service, change Store.WPDB and Store.WPDBName, and save the
 * chart's .wpt file in `dir`. Answer registers what the "user" does while the modal call runs, so
 * a command's whole round trip happens inside one call. Store longitudes count west positive, so
 * W001.15 is 1.25 and E001.30 reads back as -1.5. Each saved waypoint record is 59 bytes, CR LF
 * included.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>

#include "chart_view.h"
#include "waypoints/chart_waypoints.h"
#include "base/files.h"
#include "geo/lat_long_text.h"
#include "main_form.h"
#include "qt_text.h"
#include "state/store.h"
#include "test_support.h"
#include "waypoints/waypoint_db.h"
#include "waypoint_edit_dialog.h"

namespace {

// The loop searches from the start again after each replacement; it ends because every pass
// removes one '~'.
std::string D(std::string text) {  // "~" stands for the degree sign
    for (std::size_t at; (at = text.find('~')) != std::string::npos;) text[at] = '\xB0';
    return text;
}
QString Q(const std::string& text) { return ToQt(D(text)); }
std::string Text(const QLineEdit* field) { return FromQt(field->text()); }

class WaypointEditorTest : public StoreTest {
protected:
    TempFolder dir;
    ScriptedDialogs editor;
    TMainForm form;
    TWPeditDlg dlg;

    void SetUp() override {
        StoreTest::SetUp();
        InstallDialogService(&editor);
        // The form's commands reach the dialog through this global, which TearDown clears before
        // `dlg` is destroyed.
        WPeditDlg = &dlg;
        // CosLat 0.5 is the scale used for nearest-waypoint distances and flat bearings in these
        // tests.
        Store.CosLat = 0.5;
        Store.ChartBackColor = clWhite;
        Store.ChartForeColor = clBlack;
        form.OpenChtDialog.ChartNamed(dir / "harbour.cht");
    }
    void TearDown() override {
        WPeditDlg = nullptr;
        StoreTest::TearDown();
    }
    // The user's part while the editor is open: the dialog is shown (its showing refreshes
    // it), `fill` acts on it, then `button` closes it.
    void Answer(std::function<void()> fill, QPushButton* TWPeditDlg::*button) {
        // The responder captures `fill` and `button` by value, because it runs later, inside the
        // form's modal call. Showing comes first so that the dialog is refreshed before `fill`
        // reads or changes it; the return is mrOk only if the button accepted.
        editor.FormResponders["TWPeditDlg"] = [this, fill, button] {
            dlg.show();
            if (fill) fill();
            (dlg.*button)->click();
            return dlg.result() == QDialog::Accepted ? mrOk : mrCancel;
        };
    }
    void AddWaypoint(const TLatLong& pos, const char* name) {
        // Indexes are 1-based: the count goes up before storing, so the first waypoint lands in
        // slot 1.
        ++Store.WPDBCount;
        Store.WPDB[Store.WPDBCount] = pos;
        Store.WPDBName[Store.WPDBCount] = WaypointNameField(name, "19", "", false);
    }
    std::string SavedFile() const { return ReadAll(dir / "harbour.wpt"); }
    // The commands take PresentLat and PresentLong as the cursor position.
    void SetCursor(double lat, double lon) {
        Store.PresentLat = lat;
        Store.PresentLong = lon;
    }
};

// Three waypoints 10 minutes of latitude apart on W001, as the saved file holds them.
const char* kThree =
    "One                     19   N 50.00.00000  W001.00.00000\r\n"
    "Two                     19   N 50.10.00000  W001.00.00000\r\n"
    "Three                   19   N 50.20.00000  W001.00.00000\r\n";

}  // namespace

TEST_F(WaypointEditorTest, TypingAidsRunOnEveryChangeDeletionsIncluded) {
    dlg.Latitude->clear();
    // Typing two digits adds the degree sign. A backspace that removes it is followed at once by
    // the aid putting it back, and two more digits add the decimal point, with the cursor at 6,
    // just after it.
    dlg.Latitude->insert("5");
    dlg.Latitude->insert("0");
    EXPECT_EQ(dlg.Latitude->text(), Q("50~"));
    dlg.Latitude->backspace();
    EXPECT_EQ(dlg.Latitude->text(), Q("50~"));
    dlg.Latitude->insert("07");
    EXPECT_EQ(dlg.Latitude->text(), Q("50~07."));
    EXPECT_EQ(dlg.Latitude->cursorPosition(), 6);
    dlg.Longitude->clear();
    dlg.Longitude->insert("001");
    dlg.Longitude->insert("15");
    EXPECT_EQ(dlg.Longitude->text(), Q("001~15."));
}

TEST_F(WaypointEditorTest, PositionTextsAndGridConvertBothWays) {
    dlg.Latitude->setText(Q("50~7.25N"));
    dlg.Longitude->setText(Q("001~15W"));
    // ToOSClick normalises both texts to full precision, stores the decimal position in WPEditLat
    // and WPEditLong, and fills the grid fields.
    dlg.ToOSClick();
    EXPECT_EQ(Text(dlg.Latitude), D("50~7.250000N"));
    EXPECT_EQ(Text(dlg.Longitude), D("001~15.00000W"));
    EXPECT_NEAR(dlg.WPEditLat, 50 + 7.25 / 60, 1e-12);
    EXPECT_NEAR(dlg.WPEditLong, 1.25, 1e-12);
    const std::string easting = Text(dlg.Easting), northing = Text(dlg.Northing);
    EXPECT_EQ(easting.find('*'), std::string::npos);

    // Zeroed texts followed by ToLatLongClick rebuild the position from the grid alone, so the
    // round trip returns 50.1208, 1.25 W within 1e-6.
    dlg.Latitude->setText(Q("00~00.00000N"));
    dlg.Longitude->setText(Q("000~00.00000W"));
    dlg.ToLatLongClick();
    EXPECT_EQ(Text(dlg.Easting), easting);
    TLatLong back = ParseLatLong(Text(dlg.Latitude), Text(dlg.Longitude));
    EXPECT_NEAR(back.Lat, 50 + 7.25 / 60, 1e-6);
    EXPECT_NEAR(back.Long, 1.25, 1e-6);
    EXPECT_NEAR(dlg.WPEditLong, -1.25, 1e-6);  // the grid's side counts east positive

    // Off the grid the asterisks stand and are not read back.
    dlg.Latitude->setText(Q("10~00.00000N"));
    dlg.ToOSClick();
    // Ten asterisks fill the easting for a latitude off the grid.
    EXPECT_EQ(Text(dlg.Easting), "**********");
    dlg.Latitude->setText(Q("50~00.00000N"));
    dlg.ToLatLongClick();
    EXPECT_EQ(Text(dlg.Latitude), D("50~00.00000N"));
}

TEST_F(WaypointEditorTest, LeavingAFieldConvertsIt) {
    dlg.show();
    // The dialog is made the active window so that focus changes, and the focus-out conversions
    // they trigger, are delivered.
    QApplication::setActiveWindow(&dlg);
    dlg.Latitude->setFocus();
    dlg.Latitude->setText(Q("50~7.25N"));
    dlg.Longitude->setText(Q("001~15.00000W"));
    // Leaving the latitude converts the texts to the grid; leaving the easting converts the grid
    // back to the texts.
    dlg.Easting->setFocus();
    EXPECT_EQ(Text(dlg.Latitude), D("50~7.250000N"));
    const std::string easting = Text(dlg.Easting);
    EXPECT_EQ(easting.find('*'), std::string::npos);
    dlg.Latitude->setText(Q("00~00.00000N"));
    dlg.Northing->setFocus();
    EXPECT_NEAR(ParseLatLong(Text(dlg.Latitude), Text(dlg.Longitude)).Lat, 50 + 7.25 / 60, 1e-6);
    dlg.hide();
}

TEST_F(WaypointEditorTest, TheShapeSetsTheRadiusFieldAndThePreview) {
    dlg.show();
    // Shape index 19 disables the radius field and blanks it to two spaces. Index 23 enables it
    // under the label "Zoom" and leaves all 37x37 preview pixels white, and typing code 32
    // relabels it "Pointer".
    dlg.WPShape->setCurrentIndex(19);
    EXPECT_FALSE(dlg.Radius->isEnabled());
    EXPECT_EQ(Text(dlg.Radius), "  ");
    EXPECT_EQ(dlg.Label5->text(), "Radius");
    dlg.WPShape->setCurrentIndex(23);
    EXPECT_TRUE(dlg.Radius->isEnabled());
    EXPECT_EQ(dlg.Label5->text(), "Zoom");
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(dlg.Preview.Pixel(x, y), clWhite) << x << "," << y;
    dlg.WPShape->setEditText("32");
    EXPECT_EQ(dlg.Label5->text(), "Pointer");
    dlg.WPShape->setCurrentIndex(8);  // the red square of a port hand mark
    EXPECT_EQ(dlg.WPShapeCode, 8);
    EXPECT_EQ(dlg.Preview.Pixel(18, 18), clRed);
    EXPECT_EQ(dlg.Preview.Pixel(15, 21), clRed);
    // The square covers (18, 18) and (15, 21) but not (14, 18).
    EXPECT_EQ(dlg.Preview.Pixel(14, 18), clWhite);
    EXPECT_FALSE(dlg.Image1->pixmap().isNull());
    dlg.hide();
}

TEST_F(WaypointEditorTest, ClosingNormalisesAndOpensAChartletAlsoOnCancel) {
    std::vector<std::string> chartlets;
    dlg.ShowChartlet = [&](const std::string& name) { chartlets.push_back(name); };
    dlg.show();
    dlg.WPShape->setCurrentIndex(32);
    dlg.WPdesc->setText("harbour_plan");
    dlg.Latitude->clear();
    // BitBtn2 is Cancel, yet closing with shape 32 still opens the chartlet named by the
    // description and normalises the empty latitude to zero.
    dlg.BitBtn2->click();
    EXPECT_EQ(chartlets, std::vector<std::string>{"harbour_plan"});
    EXPECT_EQ(Text(dlg.Latitude), D("00~00.00000N"));
    dlg.show();
    dlg.WPShape->setCurrentIndex(5);
    // Closing with shape 5 through OK opens no chartlet.
    dlg.BitBtn1->click();
    EXPECT_EQ(chartlets.size(), 1u);
}

TEST_F(WaypointEditorTest, TheAveragedPositionNeedsARecordAndHelpIsTopicTwelve) {
    Store.NmeaOpen = true;
    Store.CfgDdeService = "feedhub2x";
    dlg.show();
    // GetAPosn stays disabled until AvgPosnText holds a record; WPShapeChange then enables it.
    EXPECT_FALSE(dlg.GetAPosn->isEnabled());  // no record, whatever the interface
    dlg.AvgPosnText = "50.5,-1.25,3,12";
    dlg.WPShapeChange();
    EXPECT_TRUE(dlg.GetAPosn->isEnabled());
    Store.LatOffset = 0.5;
    Store.LongOffset = 0.25;
    // The record's fields are latitude, longitude, the value shown as Fom and the value shown as
    // Alt. With the offsets added, 50.5 + 0.5 gives 51 N and -1.25 + 0.25 gives 1.00 W; asking for
    // field 5 gives an empty string.
    dlg.GetAPosn->click();
    EXPECT_EQ(Text(dlg.WPdesc), "Alt=12m Fom=3");
    EXPECT_EQ(Text(dlg.Latitude), D("51~00.00000N"));
    EXPECT_EQ(Text(dlg.Longitude), D("001~00.00000W"));
    EXPECT_EQ(dlg.AvgField(5), "");
    dlg.SetReadOnlyDisplay(true);
    EXPECT_FALSE(dlg.GetAPosn->isEnabled());
    dlg.SetReadOnlyDisplay(false);

    THelpSystemHook help("help.chm");
    dlg.ShowHelp = [&help](int topic) { help.ShowTopic(topic); };
    // BitBtn3 asks the help hook for topic 12.
    dlg.BitBtn3->click();
    EXPECT_EQ(help.Requests, std::vector<int>{12});
    dlg.hide();
}

TEST_F(WaypointEditorTest, AddStoresTheTextsAtTheEndAndSaves) {
    form.CreateChartView("harbour");
    SetCursor(50.5, 1.25);
    std::string caption, shownLat, shownCount;
    Answer([&] {
        caption = FromQt(dlg.windowTitle());
        shownLat = Text(dlg.Latitude);
        shownCount = FromQt(dlg.Nwps->text());
        dlg.WPdesc->setText("Buoy");
        dlg.WPShape->setCurrentIndex(5);
        dlg.Latitude->setText(Q("50~40N"));  // normalised when the dialog closes
    }, &TWPeditDlg::BitBtn1);
    // Adding shows "Add New Waypoint" with the cursor's 50.5 as 50~30.00000N and a count of 0, and
    // stores the edited texts in slot 1. The record holds the description padded to 24 columns,
    // the two-digit shape code, then the latitude and the longitude. The cursor and the view then
    // move to the new waypoint, and the caption returns to "Edit Nearest Waypoint".
    form.Item("AddChartWaypoint1")->trigger();
    EXPECT_EQ(editor.ModalForms, std::vector<std::string>{"TWPeditDlg"});
    EXPECT_EQ(caption, "Add New Waypoint");
    EXPECT_EQ(shownLat, D("50~30.00000N"));
    EXPECT_EQ(shownCount, "0");
    EXPECT_EQ(FromQt(dlg.windowTitle()), "Edit Nearest Waypoint");
    EXPECT_EQ(SavedFile(), "Buoy                    05   N 50.40.00000  W001.15.00000\r\n");
    EXPECT_NEAR(Store.PresentLat, 50 + 40.0 / 60, 1e-12);
    EXPECT_NEAR(form.Views()[0]->Picture.CursorLat, Store.PresentLat, 1e-12);

    // The shape and radius stay for the next one; a cancel stores nothing.
    Answer([&] { EXPECT_EQ(Text(dlg.WPdesc), ""); }, &TWPeditDlg::BitBtn2);
    form.AddChartWaypoint1Click();
    EXPECT_EQ(dlg.WPShape->currentText(), "05   Light or Lighthouse");
    EXPECT_EQ(Store.WPDBCount, 1);
    EXPECT_EQ(FromQt(dlg.windowTitle()), "Edit Nearest Waypoint");
}

TEST_F(WaypointEditorTest, APositionNoWaypointFileHoldsIsRefusedWhereItIsTyped) {
    form.CreateChartView("harbour");
    SetCursor(50.5, 1.25);
    // Each of these longitudes makes OK show one warning, built by LatLongTextFault for that text,
    // while the dialog stays open. The responder then rejects, so nothing is stored and no file is
    // written.
    for (const char* typed : {"200~00.00000W", "001~1e1.0000W", "1000~39.9999W"}) {
        bool stillOpen = false;
        editor.FormResponders["TWPeditDlg"] = [&] {
            dlg.show();
            dlg.WPdesc->setText("Typo");
            dlg.Longitude->setText(Q(typed));
            dlg.BitBtn1->click();
            stillOpen = dlg.isVisible();
            dlg.reject();  // the user gives up
            return mrCancel;
        };
        editor.Messages.clear();
        form.AddChartWaypoint1Click();
        EXPECT_TRUE(stillOpen) << typed;
        ASSERT_EQ(editor.Messages.size(), 1u) << typed;
        EXPECT_EQ(editor.Messages[0].Kind, TMsgKind::Warning);
        EXPECT_EQ(editor.Messages[0].Text, LatLongTextFault(Text(dlg.Longitude), TLatLongField::Longitude, true));
        EXPECT_EQ(Store.WPDBCount, 0) << typed;
    }
    EXPECT_FALSE(FileExists(dir / "harbour.wpt"));

    // Mended, it is taken.
    Answer([&] { dlg.Longitude->setText(Q("179~00.00000W")); }, &TWPeditDlg::BitBtn1);
    form.AddChartWaypoint1Click();
    EXPECT_EQ(Store.WPDBCount, 1);
    // The longitude starts at column 44 of the 59-byte record, and its 15 characters, CR LF
    // included, run to the end.
    EXPECT_EQ(SavedFile().substr(44), "W179.00.00000\r\n");
}

TEST_F(WaypointEditorTest, AGridPositionOnAHalfMetreNorthingIsTaken) {
    dlg.Latitude->setText(Q("50~00.00000N"));
    dlg.Easting->setText("400000.00");
    // The northing field holds 1.50 metres.
    dlg.Northing->setText("0000001.50");
    dlg.ToLatLongClick();
    EXPECT_EQ(Text(dlg.Latitude), D("49~53.97489N"));  // 100001.5 m north of the true origin
}

TEST_F(WaypointEditorTest, AWaypointFileThatCannotBeReadIsNeverSavedOver) {
    // Twelve waypoints, 708 bytes, that the chart's loading could not read.
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "Mark                    19   N 50.00.00000  W001.00.00000\r\n";
    ASSERT_EQ(twelve.size(), 708u);
    const std::string file = dir / "harbour.wpt";
    WriteAll(file, twelve);
    // ChartDir points at `dir`, so loading the chart reads the file written above.
    Store.ChartDir = dir.Path() + "/";
    form.CreateChartView("harbour");
    SetCursor(50.5, 1.25);
    Answer([&] { dlg.WPdesc->setText("Buoy"); }, &TWPeditDlg::BitBtn1);
    {
        DiskFaults faults;
        faults.Unreadable(file);
        LoadWaypointDatabase("harbour");
        form.AddChartWaypoint1Click();
    }
    EXPECT_EQ(Store.WPDBCount, 1);  // the new waypoint lives in memory
    // The unreadable file is left as it was, and both messages explain why.
    EXPECT_EQ(SavedFile(), twelve);
    EXPECT_EQ(editor.Texts(),
              (std::vector<std::string>{
                  "Waypoint database file " + file +
                      " cannot be read! Its waypoints are not loaded, and it will not be saved over.",
                  "Error writing WP database file! " + file +
                      " could not be read when its chart was loaded; it is left as it is, so that its waypoints are "
                      "not lost."}));

    // Once the chart's waypoints read again, they are its database and are saved as always.
    Store.WPDBCount = 0;
    LoadWaypointDatabase("harbour");
    ASSERT_EQ(Store.WPDBCount, 12);
    form.AddChartWaypoint1Click();
    EXPECT_EQ(SavedFile().size(), 708u + 59u);
}

TEST_F(WaypointEditorTest, AddAtAnEventMarkTakesTheChartDatum) {
    SetCursor(50.5, 1.25);
    Store.LatOffset = 0.25;
    Store.LongOffset = 0.5;
    Store.EventSentence = true;
    Store.NmeaOpen = true;
    Store.FixIntervalMs = 1000;
    std::string lat, lon;
    // With an event sentence, an open interface and a nonzero fix interval, the offered position
    // is the cursor with the offsets applied: 50.5 + 0.25 gives 50~45 N, and 1.25 W moves by 0.5
    // to 0.75 W (000~45). With the fix interval at 0, the plain cursor is offered.
    Answer([&] { lat = Text(dlg.Latitude), lon = Text(dlg.Longitude); }, &TWPeditDlg::BitBtn2);
    form.AddChartWaypoint1Click();
    EXPECT_EQ(lat, D("50~45.00000N"));
    EXPECT_EQ(lon, D("000~45.00000W"));
    Store.FixIntervalMs = 0;
    form.AddChartWaypoint1Click();
    EXPECT_EQ(lat, D("50~30.00000N"));
}

TEST_F(WaypointEditorTest, AddToAFullDatabaseOverwritesTheLastWaypoint) {
    for (int k = 1; k <= kMaxWPDB; ++k) AddWaypoint({50, 1}, "Old");
    SetCursor(50.5, 1.25);
    Answer([&] { dlg.WPdesc->setText("New"); dlg.WPShape->setEditText("19"); }, &TWPeditDlg::BitBtn1);
    // With all kMaxWPDB slots used, the count stays the same, a message is shown and the last
    // record is replaced; the one before it is still "Old".
    form.AddChartWaypoint1Click();
    EXPECT_EQ(Store.WPDBCount, kMaxWPDB);
    EXPECT_EQ(editor.Texts(), std::vector<std::string>{"Waypoint Database Full Overwriting last WP!"});
    const std::string file = SavedFile();
    EXPECT_EQ(file.size(), static_cast<std::size_t>(kMaxWPDB) * 59);
    EXPECT_EQ(file.substr(file.size() - 59), "New                     19   N 50.30.00000  W001.15.00000\r\n");
    EXPECT_EQ(file.substr(file.size() - 118, 3), "Old");
}

TEST_F(WaypointEditorTest, EditTakesTheNearestLowerIndexOnATieAndReplacesIt) {
    AddWaypoint({50, 1}, "One");
    AddWaypoint({50 + 10.0 / 60, 1}, "Two");
    AddWaypoint({50 + 20.0 / 60, 1}, "Three");
    Store.WPDBName[2] = WaypointNameField("Two", "21", "3", true);
    // The cursor at 50~15 is 5 minutes from both Two and Three, and the lower index, Two, is
    // taken.
    SetCursor(50 + 15.0 / 60, 1);  // as near to Two as to Three
    std::string desc, shape, radius, lat;
    Answer([&] {
        desc = Text(dlg.WPdesc);
        shape = FromQt(dlg.WPShape->currentText());
        radius = Text(dlg.Radius);
        lat = Text(dlg.Latitude);
        dlg.Radius->setText("5");
        dlg.Longitude->setText(Q("001~30.00000E"));
    }, &TWPeditDlg::BitBtn1);
    form.EditChartWaypoint1Click();
    EXPECT_EQ(desc, "Two");
    EXPECT_EQ(shape, "21   Circle Radius R# x 1.0 Nm");  // by name, as the list shows it
    EXPECT_EQ(radius, "03");
    EXPECT_EQ(lat, D("50~10.00000N"));
    // The radius stored as "3" shows as "03", and "5" typed into the field is saved as "05" after
    // the shape code 21. The cursor follows the edited waypoint to E001.30, which is -1.5.
    EXPECT_EQ(SavedFile(),
              "One                     19   N 50.00.00000  W001.00.00000\r\n"
              "Two                     2105 N 50.10.00000  E001.30.00000\r\n"
              "Three                   19   N 50.20.00000  W001.00.00000\r\n");
    EXPECT_NEAR(Store.PresentLong, -1.5, 1e-12);
}

// A shape without a radius blanks the field; a circle chosen after it takes the digit typed.
TEST_F(WaypointEditorTest, ARadiusTypedAfterAShapeWithoutOneIsTaken) {
    AddWaypoint({50, 1}, "One");
    SetCursor(50, 1);
    std::string blanked, typed;
    Answer([&] {
        blanked = Text(dlg.Radius);
        dlg.WPShape->setCurrentIndex(21);
        // After shape 21 is chosen, a single '3' keystroke replaces the two-space blank, and the
        // record saves "2103".
        QTest::keyClick(dlg.Radius, Qt::Key_3);
        typed = Text(dlg.Radius);
    }, &TWPeditDlg::BitBtn1);
    form.EditChartWaypoint1Click();
    EXPECT_EQ(blanked, "  ");
    EXPECT_EQ(typed, "3");
    EXPECT_EQ(SavedFile(), "One                     2103 N 50.00.00000  W001.00.00000\r\n");
}

TEST_F(WaypointEditorTest, EditCancelledMovesOnlyTheCursor) {
    AddWaypoint({50, 1}, "One");
    SetCursor(49, 2);
    Answer([&] { dlg.WPdesc->setText("Changed"); }, &TWPeditDlg::BitBtn2);
    // Cancel keeps the name and writes no file, but the cursor still moves to the nearest
    // waypoint.
    form.EditChartWaypoint1Click();
    EXPECT_EQ(Store.WPDBName[1].str().substr(0, 7), "One    ");
    EXPECT_EQ(Store.PresentLat, 50);
    EXPECT_EQ(Store.PresentLong, 1);
    EXPECT_EQ(SavedFile(), "");
}

TEST_F(WaypointEditorTest, ShowIsReadOnlyWhicheverButtonClosesIt) {
    form.CreateChartView("harbour");
    AddWaypoint({50, 1}, "One");
    AddWaypoint({50 + 10.0 / 60, 1}, "Two");
    const auto before = Store.WPDBName;
    SetCursor(50.2, 1);
    bool okHidden = false, groupOff = false;
    std::string caption, onlyButton;
    Answer([&] {
        caption = FromQt(dlg.windowTitle());
        okHidden = dlg.BitBtn1->isHidden();
        groupOff = !dlg.GroupBox1->isEnabled();
        onlyButton = FromQt(dlg.BitBtn2->text());
        dlg.WPdesc->setText("Changed");
    }, &TWPeditDlg::BitBtn2);
    // Show opens the dialog read-only: OK hidden, the group disabled and Cancel relabelled "OK".
    // Nothing is stored, the cursor snaps to Two, the nearer to 50.2, and afterwards the dialog is
    // returned to its editing state.
    form.Item("WaypointSnapMode1")->trigger();
    EXPECT_EQ(caption, "Nearest Waypoint");
    EXPECT_TRUE(okHidden);
    EXPECT_TRUE(groupOff);
    EXPECT_EQ(onlyButton, "OK");
    EXPECT_EQ(Store.WPDBName, before);
    EXPECT_EQ(SavedFile(), "");
    EXPECT_NEAR(Store.PresentLat, 50 + 10.0 / 60, 1e-12);
    // The editor is itself again afterwards.
    EXPECT_EQ(FromQt(dlg.windowTitle()), "Edit Nearest Waypoint");
    EXPECT_FALSE(dlg.BitBtn1->isHidden());
    EXPECT_TRUE(dlg.GroupBox1->isEnabled());
    EXPECT_EQ(dlg.BitBtn2->text(), "Cancel");
    EXPECT_FALSE(dlg.ReadOnlyDisplay());
}

TEST_F(WaypointEditorTest, DeleteAsksThenRemovesTheNearestKeepingTheOrder) {
    WriteAll(dir / "harbour.wpt", kThree);
    AddWaypoint({50, 1}, "One");
    AddWaypoint({50 + 10.0 / 60, 1}, "Two");
    AddWaypoint({50 + 20.0 / 60, 1}, "Three");
    // The cursor at 50.15 is nearer Two (50.1667) than One or Three. A "no" changes nothing; a
    // "yes" removes Two and saves the rest in their order.
    SetCursor(50.15, 1.01);
    editor.Answers = {false};
    form.Item("DeleteChartWaypoint1")->trigger();
    EXPECT_EQ(editor.Texts(), std::vector<std::string>{"Delete the waypoint nearest to the cursor! - Are you sure?"});
    EXPECT_EQ(Store.WPDBCount, 3);
    EXPECT_EQ(SavedFile(), kThree);
    editor.Answers = {true};
    form.DeleteChartWaypoint1Click();
    EXPECT_EQ(Store.WPDBCount, 2);
    EXPECT_EQ(SavedFile(),
              "One                     19   N 50.00.00000  W001.00.00000\r\n"
              "Three                   19   N 50.20.00000  W001.00.00000\r\n");
}

// The editor shows how many waypoints the database holds, whichever command opens it.
TEST_F(WaypointEditorTest, TheEditorShowsTheDatabaseCountForEveryCommand) {
    AddWaypoint({50, 1}, "One");
    AddWaypoint({50 + 10.0 / 60, 1}, "Two");
    AddWaypoint({50 + 20.0 / 60, 1}, "Three");
    std::vector<std::string> shown;
    const auto count = [&] { shown.push_back(FromQt(dlg.Nwps->text())); };
    SetCursor(50.5, 1.25);
    Answer(count, &TWPeditDlg::BitBtn1);
    form.AddChartWaypoint1Click();  // three before it, four after
    Answer(count, &TWPeditDlg::BitBtn2);
    form.AddChartWaypoint1Click();
    form.EditChartWaypoint1Click();
    form.WaypointSnapMode1Click();
    editor.Answers = {true};
    form.DeleteChartWaypoint1Click();
    form.EditChartWaypoint1Click();
    // Add shows 3 and stores a fourth. The cancelled add, the edit and the show each see 4, and
    // the edit after the delete sees 3.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "4", "4", "4", "3"}));
}

// A deleted waypoint leaves the views at once.
TEST_F(WaypointEditorTest, DeletingAWaypointRedrawsTheViews) {
    Store.PlotWidth = 600;
    Store.PlotHeight = 400;
    Store.ViewRotCos = 1;
    TMDIChild* view = form.CreateChartView("harbour");
    view->Picture.Zoom = 20;
    AddWaypoint({50, 1}, "One");
    AddWaypoint({50 + 2.0 / 60, 1}, "Two");
    // The two waypoints are 2 minutes apart at zoom 20, so one of them is drawn in the view.
    SetCursor(50 + 1.5 / 60, 1);
    form.RefreshViews();
    const QImage before = view->Picture.Canvas.Image().copy();
    view->Picture.CursorLat = 10;  // only a redraw puts the view back on the cursor
    editor.Answers = {true};
    form.DeleteChartWaypoint1Click();
    ASSERT_EQ(Store.WPDBCount, 1);
    EXPECT_EQ(view->Picture.CursorLat, Store.PresentLat);
    const QImage after = view->Picture.Canvas.Image().copy();
    EXPECT_NE(after, before);
    form.RefreshViews();
    // A second refresh draws the same image, so the delete had already left the views fully
    // redrawn.
    EXPECT_EQ(view->Picture.Canvas.Image(), after);
}

namespace {

// Only the two chartlet shapes open their chartlet; their neighbours in the list do not.
TEST_F(WaypointEditorTest, OnlyTheChartletShapesOpenAChartletOnClosing) {
    std::vector<std::string> opened;
    dlg.ShowChartlet = [&](const std::string& name) { opened.push_back(name); };
    // The shape is chosen by its typed code, and the dialog is closed with Cancel.
    const struct { const char* shape; bool opens; } rows[] = {
        {"31", false}, {"32", true}, {"33", true}, {"34", false}, {"23", false},
    };
    for (const auto& r : rows) {
        opened.clear();
        dlg.show();
        dlg.WPShape->setEditText(r.shape);
        dlg.WPdesc->setText("plan");
        dlg.BitBtn2->click();
        EXPECT_EQ(opened, r.opens ? std::vector<std::string>{"plan"} : std::vector<std::string>{}) << r.shape;
    }
}

// The grid is read back only when both of its fields hold a number: asterisks in either one
// leave the position texts alone.
TEST_F(WaypointEditorTest, TheGridIsReadBackOnlyWhenNeitherFieldIsOffTheGrid) {
    dlg.Latitude->setText(Q("50~30.00000N"));
    dlg.Longitude->setText(Q("001~15.00000W"));
    dlg.ToOSClick();
    const QString easting = dlg.Easting->text(), northing = dlg.Northing->text();
    ASSERT_FALSE(easting.contains('*'));
    const QString off = "**********";
    // A grid field off the grid holds ten asterisks; with either field like that, the zeroed texts
    // stay at zero.
    const struct { QString e, n; bool read; } rows[] = {
        {easting, northing, true}, {off, northing, false}, {easting, off, false},
    };
    for (const auto& r : rows) {
        dlg.Latitude->setText(Q("00~00.00000N"));
        dlg.Longitude->setText(Q("000~00.00000W"));
        dlg.Easting->setText(r.e);
        dlg.Northing->setText(r.n);
        dlg.ToLatLongClick();
        const TLatLong shown = ParseLatLong(Text(dlg.Latitude), Text(dlg.Longitude));
        EXPECT_NEAR(shown.Lat, r.read ? 50.5 : 0, 1e-5) << r.e.toStdString() << " " << r.n.toStdString();
        EXPECT_NEAR(shown.Long, r.read ? 1.25 : 0, 1e-5) << r.e.toStdString() << " " << r.n.toStdString();
    }
}

// Leaving either position text refreshes the grid; leaving either grid field refreshes the
// texts. Each field is left on its own, for the description field.
TEST_F(WaypointEditorTest, LeavingEachFieldConvertsItsOwnSide) {
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.Latitude->setText(Q("50~30.00000N"));
    dlg.Longitude->setText(Q("001~15.00000W"));
    dlg.ToOSClick();
    const QString easting = dlg.Easting->text(), northing = dlg.Northing->text();
    // Each row's field gets focus and then loses it to WPdesc, so only that one field's leaving
    // converts. Whichever way it converted, the texts must end at 50.5, 1.25 and the grid at the
    // values ToOSClick gave.
    const struct { QLineEdit* TWPeditDlg::*field; bool toGrid; } rows[] = {
        {&TWPeditDlg::Latitude, true}, {&TWPeditDlg::Longitude, true},
        {&TWPeditDlg::Easting, false}, {&TWPeditDlg::Northing, false},
    };
    for (const auto& r : rows) {
        QLineEdit* field = dlg.*r.field;
        const std::string name = FromQt(field->objectName());
        // The two sides disagree: the side the field leaves for shows which way it converted.
        if (r.toGrid) {
            dlg.Latitude->setText(Q("50~30.00000N"));
            dlg.Longitude->setText(Q("001~15.00000W"));
            dlg.Easting->setText("1");
            dlg.Northing->setText("1");
        } else {
            dlg.Latitude->setText(Q("00~00.00000N"));
            dlg.Longitude->setText(Q("000~00.00000W"));
            dlg.Easting->setText(easting);
            dlg.Northing->setText(northing);
        }
        field->setFocus();
        dlg.WPdesc->setFocus();
        EXPECT_EQ(dlg.Easting->text(), easting) << name;
        EXPECT_EQ(dlg.Northing->text(), northing) << name;
        const TLatLong shown = ParseLatLong(Text(dlg.Latitude), Text(dlg.Longitude));
        EXPECT_NEAR(shown.Lat, 50.5, 1e-5) << name;
        EXPECT_NEAR(shown.Long, 1.25, 1e-5) << name;
    }
    dlg.hide();
}

}  // namespace
