/*
 * Drives the Trackmill converter's form as the user would. Each test runs in a fresh folder made
 * current, where the form's relative names land. The fixture's dialogs record every message, sound
 * and file request, and answer file dialogs from the Files queue (nullopt for a cancel). The tests
 * cover the form's start state, its settings file, the browse dialogs, conversions with their
 * listing, count and warnings, the refusals that leave an old output untouched, the about box and
 * the captions' layout.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTimer>

#include "caption_check.h"
#include "base/files.h"
#include "qt_text.h"
#include "test_support.h"
#include "trackmill.h"
#include "trackmill_form.h"

using namespace trackmill;

namespace {

// SetUp makes the temporary folder current after the store's own setup; TearDown restores the
// start folder before the store's teardown, in the reverse order.
class TrackmillFormTest : public StoreTest {
protected:
    TempFolder dir;
    // Taken when the fixture is built, before SetUp changes the current folder.
    std::string startFolder = CurrentFolder();
    void SetUp() override {
        StoreTest::SetUp();
        SetCurrentFolder(dir.Path());
    }
    void TearDown() override {
        SetCurrentFolder(startFolder);
        StoreTest::TearDown();
    }
    // One entry per line the Results box shows: a run of two header lines and three points gives
    // 5.
    QStringList ResultLines(const TForm1& form) const { return form.Results->toPlainText().split('\n'); }
};

// The third point has one-digit latitude degrees and an east longitude, so the output pads both
// fields: "N5 28.123" becomes "0528.123" and "E12 34.567" becomes "01234.567".
const char* kTrack =
    "Header\tPosition\tTime\tAltitude\r\n"
    "\r\n"
    "Trackpoint\tN51 28.123 W0 12.345\t12/05/04 10:15:23\t15 m\r\n"
    "Trackpoint\tN51 28.200 W0 12.600\t12/05/04 10:16:23\t14 m\r\n"
    "Trackpoint\tN5 28.123 E12 34.567\t12/05/04 10:17:23\t3 m\r\n";

}  // namespace

TEST_F(TrackmillFormTest, StartsWithTheDefaultNamesAndTrackMode) {
    TForm1 form;
    // Compared character for character, double spaces included.
    EXPECT_EQ(form.windowTitle(), "Garmin Mapsource Tab Delimited  File  to TWIK Format  Convertor Ver 1.0");
    EXPECT_EQ(form.INFile->text(), "./*.txt");
    EXPECT_EQ(form.Opfile->text(), "./*.txt");
    // Index 0 converts tracks (.txg output); index 1 converts waypoints (.wpt output).
    EXPECT_EQ(form.ConvIndex(), 0);
    EXPECT_EQ(form.Total->text(), "0");
    EXPECT_EQ(form.start->toolTip(), "Start Conversion");
    for (const char* name : {"Total", "Conv", "INFile", "BrowseRep", "Opfile", "BrowseOp", "start", "Exit", "SpeedButton1",
                             "SpeedButton2", "Results"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_TRUE(form.Results->isReadOnly());
}

TEST_F(TrackmillFormTest, SettingsAreReadOnFirstShowingAndWrittenToTheStartFolderAtClose) {
    // The settings file's lines, each ending in CRLF: input name, output name, then two empty
    // lines.
    WriteAll(dir / "TKM.CFG", "exports/track.txt\r\nout/track.txg\r\n\r\n\r\n");
    std::filesystem::create_directory(dir / "exports");
    TForm1 form;
    form.FormActivate();
    EXPECT_EQ(form.INFile->text(), "exports/track.txt");
    EXPECT_EQ(form.Opfile->text(), "out/track.txg");
    form.INFile->setText("typed.txt");
    form.FormActivate();  // only the first showing reads the file
    EXPECT_EQ(form.INFile->text(), "typed.txt");

    form.INFile->setText("exports/other.txt");
    // A cancelled open dialog still leaves the folder changed, since Browse enters the box's
    // folder before it asks.
    dialogs.Files.push_back(std::nullopt);
    form.BrowseRepClick();  // moves into exports/
    EXPECT_EQ(CurrentFolder(), dir / "exports");
    // Exit goes back to the start folder first, so TKM.CFG is written there with the name typed
    // last, and none appears in exports/.
    form.ExitClick();
    EXPECT_EQ(CurrentFolder(), dir.Path());
    EXPECT_EQ(ReadAll(dir / "TKM.CFG"), "exports/other.txt\r\nout/track.txg\r\n\r\n\r\n");
    EXPECT_FALSE(FileExists(dir / "exports/TKM.CFG"));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(TrackmillFormTest, BrowseEntersTheBoxFolderThenAsks) {
    TForm1 form;
    form.INFile->setText("missing/track.txt");
    // The box's folder does not exist: an error box gives the system's text, and no file dialog is
    // shown.
    form.BrowseRepClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"No such file or directory"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(dialogs.FileRequests.empty());

    // Choosing waypoints changes the save dialog to *.wpt and wpt; the chosen file is put into the
    // output box.
    form.SetConvIndex(1);
    form.ConvClick();
    std::filesystem::create_directory(dir / "out");
    form.Opfile->setText(ToQt(dir / "out/x.wpt"));
    dialogs.Files.push_back(dir / "out/marks.wpt");
    form.BrowseOpClick();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    const TFileDialogRequest& r = dialogs.FileRequests[0];
    EXPECT_TRUE(r.Save);
    EXPECT_EQ(r.FileName, "*.wpt");
    EXPECT_EQ(r.DefaultExt, "wpt");
    EXPECT_EQ(r.Filter, "Converted Track Files|*.txt|Converted Waypoint File|*.wpt|All Files|*.*");
    EXPECT_EQ(form.Opfile->text(), ToQt(dir / "out/marks.wpt"));

    // Choosing tracks again sets the save dialog back to *.txg and the open dialog to *.txt.
    form.SetConvIndex(0);
    form.ConvClick();
    EXPECT_EQ(form.SaveDialog1.FileName, "*.txg");
    EXPECT_EQ(form.SaveDialog1.DefaultExt, "txg");
    EXPECT_EQ(form.OpenDialog1.FileName, "*.txt");
    EXPECT_EQ(form.OpenDialog1.Filter, "Mapsource tab delimited|*.txt|All Files|*.*");
}

TEST_F(TrackmillFormTest, StartConvertsListsAndCounts) {
    WriteAll(dir / "track.txt", kTrack);
    TForm1 form;
    form.INFile->setText("track.txt");
    form.Opfile->setText("track.txg");
    form.startClick();
    EXPECT_EQ(ReadAll(dir / "track.txg"),
              "Log Date : see data\r\n@f,@t,@p:3,@a,@d\r\n"
              "000001,10:15:23,5128.123,N,00012.345,W,15 m,12/05/04\r\n"
              "000002,10:16:23,5128.200,N,00012.600,W,14 m,12/05/04\r\n"
              "000003,10:17:23,0528.123,N,01234.567,E,3 m,12/05/04\r\n");
    EXPECT_EQ(form.Total->text(), "   4");
    EXPECT_EQ(ResultLines(form).size(), 5);
    // A success plays one sound alongside its information box.
    EXPECT_EQ(dialogs.Sounds.size(), 1u);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"File successfully converted"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);

    form.startClick();  // a second run lists after the first
    QStringList lines = ResultLines(form);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[5], "Log Date : see data");
    EXPECT_EQ(lines[9], "000003,10:17:23,0528.123,N,01234.567,E,3 m,12/05/04");

    // This button clears the listing and sets the total back to 0.
    form.SpeedButton1Click();
    EXPECT_EQ(form.Results->toPlainText(), "");
    EXPECT_EQ(form.Total->text(), "0");
}

TEST_F(TrackmillFormTest, PointsPassedOverAreCountedBeforeTheSuccess) {
    // A fifth point in decimal degrees cannot be read: it is passed over, so the output still has
    // its five lines, and a warning comes before the success.
    WriteAll(dir / "track.txt", std::string(kTrack) + "Trackpoint\tN51.46872 W0.20575\t12/05/04 10:18:23\t3 m\r\n");
    TForm1 form;
    form.INFile->setText("track.txt");
    form.Opfile->setText("track.txg");
    form.startClick();
    EXPECT_EQ(SplitLines(ReadAll(dir / "track.txg")).size(), 5u);
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, UnreadablePointsText(1));
    EXPECT_EQ(dialogs.Messages[1].Text, "File successfully converted");

    // Points whose date or time cannot be read are written without them, and counted too.
    dialogs.Messages.clear();
    WriteAll(dir / "track.txt", std::string(kTrack) + "Trackpoint\tN51.46872 W0.20575\t12/05/04 10:18:23\t3 m\r\n" +
                                    "Trackpoint\tN51 28.400 W0 12.800\t12 May 2004 10:19\t3 m\r\n" +
                                    "Trackpoint\tN51 28.500 W0 12.900\t12/05/04 25:00:00\t3 m\r\n");
    form.startClick();
    std::vector<std::string> lines = SplitLines(ReadAll(dir / "track.txg"));
    ASSERT_EQ(lines.size(), 7u);
    // The point with the unreadable date follows the passed-over one yet is numbered 000004, with
    // empty time and date fields; numbers follow the points written.
    EXPECT_EQ(lines[5], "000004,,5128.400,N,00012.800,W,3 m,");
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    // The point at 25:00:00 counts as a second unreadable time.
    EXPECT_EQ(dialogs.Messages[0].Text, UnreadablePointsText(1) + "\n" + UnreadableTimesText(2));
    EXPECT_EQ(dialogs.Messages[1].Text, "File successfully converted");
}

// Only WGS 84 exports are taken: another datum is refused in an error box that names it,
// before anything is written, and the old output stays as it was.
TEST_F(TrackmillFormTest, AnExportInAnotherDatumIsRefusedAndTheOldOutputKept) {
    // An export made in the OSGB36 datum, which the error box names as MapSource writes it.
    WriteAll(dir / "marks.txt", ReadAll(FixturePath("converter/fixtures/mapsource_waypoints_osgb36.txt")));
    WriteAll(dir / "marks.wpt", "the old output\r\n");
    TForm1 form;
    form.SetConvIndex(1);
    form.INFile->setText("marks.txt");
    form.Opfile->setText("marks.wpt");
    form.startClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"The input file is in the datum Ord Srvy Grt Britn: only WGS 84 "
                                                        "positions can be converted. Export it again with WGS 84 as the "
                                                        "datum."});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    // No sound is played, the old output is untouched, and the listing and total stay as they
    // were.
    EXPECT_TRUE(dialogs.Sounds.empty());
    EXPECT_EQ(ReadAll(dir / "marks.wpt"), "the old output\r\n");
    EXPECT_EQ(form.Results->toPlainText(), "");
    EXPECT_EQ(form.Total->text(), "0");
}

// An export whose Header lines name its columns in another order (Name and Description,
// Position and Time swapped) converts as the one in MapSource's order does.
TEST_F(TrackmillFormTest, ColumnsAreTakenByTheirHeader) {
    WriteAll(dir / "export.txt", ReadAll(FixturePath("converter/fixtures/mapsource_reordered.txt")));
    TForm1 form;
    form.INFile->setText("export.txt");
    struct Case {
        int conv;
        const char* output;
        const char* expected;
    } cases[] = {
        {1, "marks.wpt", "expected_waypoints_carry.wpt"},
        {0, "track.txg", "expected_track_layouts.txg"},
    };
    // Both conversions read the same export; each output is compared whole with its expected
    // fixture.
    for (const Case& c : cases) {
        // Cleared for each case, so each conversion must give exactly one success message.
        dialogs.Messages.clear();
        form.SetConvIndex(c.conv);
        form.Opfile->setText(c.output);
        form.startClick();
        EXPECT_EQ(ReadAll(dir / c.output), ReadAll(FixturePath(std::string("converter/fixtures/") + c.expected)));
        EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"File successfully converted"}) << c.output;
    }
    // The listing holds both runs, waypoints first and then the track: 10 lines in all.
    QStringList lines = ResultLines(form);
    ASSERT_EQ(lines.size(), 10);
    // The name field is 24 characters wide: "A1 Jetty" is padded to 24, and the longer name is cut
    // at "(Germ".
    EXPECT_EQ(lines[0], "A1 Jetty                00   N 51.28.12300  W000.12.34500");
    EXPECT_EQ(lines[2], "ED_X Dummy airport (Germ00   N 51.53.62800  E012.58.67700");
    EXPECT_EQ(lines[9], "000005,23:59:59,3351.000,S,12345.678,W,-3 m,13/12/05");
}

// A waypoint conversion of a track export, the wrong type chosen: the warning says no waypoint
// was found before the success, and the waypoint file of an earlier conversion stays.
TEST_F(TrackmillFormTest, AnExportWithoutPointsOfTheTypeIsToldAndTheOldOutputKept) {
    // A track export converted as waypoints.
    WriteAll(dir / "track.txt", kTrack);
    WriteAll(dir / "marks.wpt", "the old output\r\n");
    TForm1 form;
    form.SetConvIndex(1);
    form.INFile->setText("track.txt");
    form.Opfile->setText("marks.wpt");
    form.startClick();
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(dialogs.Messages[0].Text, "No waypoint was found in the input file: the output file was left as it was");
    EXPECT_EQ(dialogs.Messages[1].Text, "File successfully converted");
    EXPECT_EQ(ReadAll(dir / "marks.wpt"), "the old output\r\n");
    EXPECT_EQ(form.Total->text(), "   1");
}

TEST_F(TrackmillFormTest, AFailedStartShowsTheErrorOnly) {
    WriteAll(dir / "track.txt", kTrack);
    TForm1 form;
    form.INFile->setText("track.txt");
    // Input and output name the same file, the input by a relative name and the output by an
    // absolute one; the check must see through the different spellings.
    form.Opfile->setText(ToQt(dir / "track.txt"));
    form.startClick();
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Input and output are the same file!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(dialogs.Sounds.empty());
    EXPECT_EQ(form.Results->toPlainText(), "");
    EXPECT_EQ(ReadAll(dir / "track.txt"), kTrack);
}

TEST_F(TrackmillFormTest, InformationShowsTheAboutBox) {
    TForm1 form;
    TAboutBox about(&form);
    // The form shows the about box through this pointer.
    form.AboutBox = &about;
    EXPECT_EQ(about.windowTitle(), "Information");
    EXPECT_EQ(about.ProductName->text(), "Trackmill");
    EXPECT_TRUE(about.ProductName->font().bold());
    EXPECT_EQ(about.Version->text(), "Version 1.0");
    EXPECT_EQ(about.Comments->text(),
              "Converts Track and Waypoint files exported in tab delimited format from Mapsource to Tarnwick Text log "
              "and Waypoint file format.");
    bool shown = false;
    // The about box is modal, so the check runs from inside its event loop: it records that the
    // box is showing, then accepts so that SpeedButton2Click returns.
    QTimer::singleShot(0, &about, [&] {
        shown = about.isVisible();
        about.accept();
    });
    form.SpeedButton2Click();
    EXPECT_TRUE(shown);
}

// Trackmill's part of the walk over every window (the navigation program's windows are walked
// in the forms' tests): each caption whole in the system's font, no controls overlapping.
TEST_F(TrackmillFormTest, EveryCaptionShowsWholeAndNoControlsOverlap) {
    TForm1 form;
    TAboutBox about(&form);
    // Each fault is reported with its window's title, and the walk goes on over the rest.
    for (QWidget* window : std::initializer_list<QWidget*>{&form, &about})
        for (const std::string& fault : CaptionFaults(window)) ADD_FAILURE() << FromQt(window->windowTitle()) << ": " << fault;
}
