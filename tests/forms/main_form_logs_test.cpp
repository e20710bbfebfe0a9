/*
 * Tests the main form's log, measuring, trip, tow and antenna commands against a temporary home
 * folder that has a logs subfolder. LogsFormTest fills both store blocks and then points HomeDir
 * and LogDir at that folder, so every file the scripted dialogs hand back is read and written only
 * there. The fixture's dialogs object answers each file request, question and message from queued
 * values and records them, and each test checks those records with the Store fields the command
 * changed.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QtTest/QTest>

#include "base/files.h"
#include "main_form.h"
#include "state/store.h"
#include "test_support.h"
#include "nav/track.h"

namespace {

class LogsFormTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        InitStoreFirstBlock();
        // The paths below are set after both store blocks are initialised, so they are the values
        // the tests see.
        InitStoreSecondBlock();
        std::filesystem::create_directory(home / "logs");
        Store.HomeDir = home.Path();
        // LogDir ends in a slash because the tests build file names by appending to it directly,
        // as in LogDir + "survey.txt".
        Store.LogDir = home.Path() + "/logs/";
        // Starts as "@f" so the test can see a log's own format line replace it.
        Store.LogFormat = "@f";
    }
    TempFolder home;
};

}  // namespace

TEST_F(LogsFormTest, OpeningALogFromTheDialog) {
    TMainForm form;
    // The file holds a header line, a format line and one fix line; opening it sets TextLogName to
    // "survey", LogFormat to "@f,@t" and FixNumber to 1.
    WriteAll(Store.LogDir + "survey.txt", "Log Date : survey\r\n@f,@t\r\n00001\r\n");
    // Queued answers are used in order: nullopt cancels the first request and the path answers the
    // second.
    dialogs.Files = {std::nullopt, Store.LogDir + "survey.txt"};
    form.Logs1Click();
    EXPECT_EQ(Store.SessionLogName, "");  // cancelled
    form.Logs1Click();
    ASSERT_EQ(dialogs.FileRequests.size(), 2u);
    EXPECT_EQ(dialogs.FileRequests[0].Title, "Open a log file");
    EXPECT_EQ(dialogs.FileRequests[0].Filter, "TW Log Files (*.log)|*.log");
    EXPECT_EQ(Store.TextLogName, "survey");
    EXPECT_EQ(Store.FixNumber, 1);
    EXPECT_EQ(Store.LogFormat, "@f,@t");
    EXPECT_EQ(form.OpenLogDialog.InitialDir, Store.LogDir);
    EXPECT_EQ(form.findChild<QAction*>("Logs1")->shortcut(), QKeySequence(Qt::Key_F2));
}

TEST_F(LogsFormTest, TodaysFixLogOfAnySizeOpenedFromTheDialogIsMovedAsideWhole) {
    TMainForm form;
    const std::string day = Store.LogDir + "15-12-26.log";
    // The sparse file is kSparseFileBytes long. The read is capped at kFixLogBytes + 1, one byte
    // past a full fix log, which is enough to see the file is too big without reading all of it.
    MakeSparseFile(day, kSparseFileBytes);
    Store.FixCount = 2;
    dialogs.Files = {day};
    EXPECT_LE(BytesReadBy([&] { form.Logs1Click(); }), kFixLogBytes + 1);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error reading Log File! It was moved to " + day +
                                                        ".damaged, so that the next fix does not write over it."});
    // The file is moved aside whole and unchanged, and the fix count in memory is left alone.
    EXPECT_EQ(Store.FixCount, 2);
    EXPECT_FALSE(PathExists(day));
    EXPECT_EQ(std::filesystem::file_size(day + ".damaged"), kSparseFileBytes);
}

TEST_F(LogsFormTest, SavingTheLogWritesTheTrack) {
    TMainForm form;
    Store.FixCount = 1;
    // Fix fields are stored as Real48. DoubleToReal48 returns an optional, so the result is
    // dereferenced.
    Store.FixLog.Fix[1] = TFix{*DoubleToReal48(50.5), *DoubleToReal48(1.25), *DoubleToReal48(600)};
    dialogs.Files = {home / "copy.log"};
    form.SaveLogAs1Click();
    EXPECT_TRUE(dialogs.FileRequests[0].Save);
    EXPECT_EQ(dialogs.FileRequests[0].Title, "Save log as...");
    // The saved file must load back as a valid fix log with its one fix.
    ASSERT_TRUE(LoadFixLog(home / "copy.log"));
    EXPECT_EQ(Store.FixCount, 1);
}

TEST_F(LogsFormTest, TextLogButtonIsDownWhileLoggingIsOff) {
    // Set before the form is built, because the button's starting state is taken from it at
    // construction.
    Store.TextLogOn = true;  // as the configuration sets it
    TMainForm form;
    EXPECT_FALSE(form.TxtLogOnOff->isChecked());
    auto* button = form.findChild<QAction*>("TxtLogOnOff");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Press for Text Logs Off");
    button->trigger();
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(Store.TextLogOn);
    EXPECT_EQ(button->toolTip(), "Release for Text Logs On");
    button->trigger();
    EXPECT_TRUE(Store.TextLogOn);
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(button->toolTip(), "Press for Text Logs Off");
}

TEST_F(LogsFormTest, MeasuringAndTotalising) {
    TMainForm form;
    Store.PresentLat = 50;
    Store.PresentLong = 1;
    Store.CosLat = 1;
    Store.MarkTotalDist = 7;
    // Turning measuring on anchors the mark at the present position, zeroes the running total and
    // enables both totalising commands.
    form.MeasureMode->trigger();
    EXPECT_TRUE(Store.MarkOn);
    EXPECT_EQ(Store.MarkLat, 50);
    EXPECT_EQ(Store.MarkTotalDist, 0);
    EXPECT_TRUE(form.ExMeasure->isEnabled());
    EXPECT_TRUE(form.AccumulativeMeasure1->isEnabled());
    EXPECT_EQ(form.MeasureMode->toolTip(), "Measure off");

    Store.PresentLat = 50.1;
    form.StatusLine->setText("6.0000 Nm ...");
    // A new leg starts from the present position, so its range, from the new mark to the same
    // point, is 0.
    form.ExMeasureClick();
    EXPECT_NEAR(Store.MarkLastRange, 0, 1e-9);  // the range of the new leg
    EXPECT_EQ(Store.MarkLat, 50.1);

    form.MeasureMode->trigger();
    EXPECT_FALSE(Store.MarkOn);
    EXPECT_FALSE(form.ExMeasure->isEnabled());
    EXPECT_EQ(form.StatusLine->text(), "");
    EXPECT_EQ(form.MeasureMode->toolTip(), "Measure on");
    form.ExMeasureClick();  // only while measuring
    EXPECT_EQ(Store.MarkLat, 50.1);

    // A cursor that fixes move cannot be totalised.
    Store.NmeaOpen = true;
    form.MeasureMode->trigger();
    EXPECT_FALSE(form.ExMeasure->isEnabled());
}

TEST_F(LogsFormTest, TripResetAsksFirst) {
    TMainForm form;
    Store.TripDistance = 4.25;
    Store.DistUnitFactor = 1.852;
    form.Trip->setText("4.25 Nm");
    // Answers are used in order: No for the real double-click, then Yes for the direct call.
    dialogs.Answers = {false, true};
    // A real double-click reaches the same question as TripDblClick, which is why the text appears
    // twice.
    QTest::mouseDClick(form.Trip, Qt::LeftButton);
    EXPECT_EQ(Store.TripDistance, 4.25);
    form.TripDblClick();
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Reset the trip distance - Are you sure?",
                                                          "Reset the trip distance - Are you sure?"}));
    EXPECT_EQ(Store.TripDistance, 0);
    EXPECT_EQ(Store.TripLastLeg, 0);
    // The reset is shown with two decimals and the unit, giving "0.00 Nm".
    EXPECT_EQ(form.Trip->text(), "0.00 Nm");
}

TEST_F(LogsFormTest, TowNavigationFollowsTheCheckMark) {
    TMainForm form;
    form.TowNavigation->trigger();
    EXPECT_TRUE(form.TowNavigation->isChecked());
    EXPECT_TRUE(Store.TowNavigate);
    form.TowNavigation->trigger();
    EXPECT_FALSE(form.TowNavigation->isChecked());
    EXPECT_FALSE(Store.TowNavigate);
}

TEST_F(LogsFormTest, LocatingTheAntennaNeedsOneViewAndNoTrack) {
    TMainForm form;
    Store.PresentLat = 50;
    // With no chart view open, this returns without a message and without changing the fix count.
    form.Find_Antenna();  // no view
    EXPECT_TRUE(dialogs.Messages.empty());
    TMDIChild* view = form.CreateChartView("harbour");
    Store.PresentLat = 50;
    Store.FixCount = 3;
    // With a view but three fixes already in the track, it also does nothing.
    form.Find_Antenna();  // a track
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_FALSE(Store.FindAntennaPending);

    Store.FixCount = 0;
    // With one view and an empty track, it gives an information message, adds one fix, sets the
    // pending flag and hides the vessel on the view.
    form.Find_Antenna();
    EXPECT_EQ(dialogs.Texts(),
              std::vector<std::string>{"Fix Position Of antenna relative to vessel, then Fix again to see result!"});
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Information);
    EXPECT_EQ(Store.FixCount, 1);
    EXPECT_TRUE(Store.FindAntennaPending);
    EXPECT_FALSE(view->Picture.VesselOn);
}
