#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "state/config_file.h"
#include "base/files.h"
#include "base/numbers.h"
#include "main_form.h"
#include "qt_text.h"
#include "test_support.h"

namespace {

const char* kRoute =
    "Start                   19   N 50.00.00000  W001.00.00000\r\n"
    "Needles                 19   N 50.10.00000  W001.00.00000\r\n";

// The program started on a configuration that a user's editor or another program cut short.
class ConfigStartupTest : public StartFolderTest {
protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        AddSampleChart("world");
        WriteAll(home / "routes/needles.rte", kRoute);
    }

    // The first `count` lines of a configuration that names the route and dead-reckons along it.
    void WriteCutConfig(std::size_t count) {
        Store.HomeDir = home.Path();
        ReadConfig(home / "none.cfg");
        Store.RouteName = "needles";
        Store.DRMode = true;
        ASSERT_TRUE(WriteConfig(home / "redur.cfg"));
        auto lines = SplitLines(ReadAll(home / "redur.cfg"));
        lines.resize(count);
        WriteAll(home / "redur.cfg", TextLines(lines));
        ResetStore();
    }

    // Starts, navigates three dead-reckoned fixes along the route and quits.
    void StartNavigateAndQuit() {
        form.FormCreate();
        form.SecsTimerTimer();
        EXPECT_EQ(Store.FixIntervalMs, 10000);  // what the fix timer takes when fixes start
        if (Store.RouteCount == 0) form.ReadRouteFile(home / "routes/needles.rte");
        ASSERT_EQ(Store.RouteCount, 2);
        Store.DRMode = true;
        Store.ActiveWP = 2;
        for (int fix = 0; fix < 3; ++fix) {
            clock.Time.Minute = 31 + fix;
            form.FixBtnClick();
        }
        EXPECT_EQ(Store.FixCount, 3);
        const std::string range = FromQt(form.RngToWp->text()), ttg = FromQt(form.TimeToWP->text());
        EXPECT_FALSE(range.empty());
        EXPECT_EQ(range.find("an"), std::string::npos) << range;
        EXPECT_EQ(ttg.find("an"), std::string::npos) << ttg;
        for (const auto& shown : dialogs.Texts()) EXPECT_EQ(shown.rfind("Total chart points = ", 0), 0u) << shown;

        dialogs.Answers.push_back(true);
        EXPECT_TRUE(form.FormCloseQuery());
        const auto written = SplitLines(ReadAll(home / "redur.cfg"));
        ASSERT_EQ(written.size(), 47u);
        EXPECT_EQ(written[6], " 1.00000000000000E+0000");  // the distance unit
        EXPECT_EQ(written[24], "10000");                    // the fix interval
        EXPECT_EQ(written[34], "1");                        // the averaging window
    }

    TMainForm form;
};

}  // namespace

TEST_F(ConfigStartupTest, AnEmptyConfiguration) {
    WriteCutConfig(0);
    StartNavigateAndQuit();
}

TEST_F(ConfigStartupTest, AConfigurationCutAfterItsTimeZone) {
    WriteCutConfig(6);
    StartNavigateAndQuit();
}

TEST_F(ConfigStartupTest, AConfigurationCutAfterItsDeadReckoningLine) {
    WriteCutConfig(24);
    StartNavigateAndQuit();
}

TEST_F(ConfigStartupTest, AConfigurationOfGigabytesStartsOnTheDefaultsAndIsLeftAsItIsAtQuit) {
    MakeSparseFile(home / "redur.cfg", kSparseFileBytes);
    // Its three readings take a little more than a configuration's longest line each; the rest
    // of this start folder is a few kilobytes.
    const std::uint64_t read = BytesReadBy([&] {
        form.FormCreate();
        form.SecsTimerTimer();
    });
    EXPECT_LE(read, 3 * (kLongestConfigLine + 128 * 1024) + 1024 * 1024);
    EXPECT_EQ(Store.ChartName, "world");
    EXPECT_EQ(form.ViewCount(), 1);
    EXPECT_EQ(Store.ComBaudRate, 38400);
    for (const auto& shown : dialogs.Texts()) EXPECT_EQ(shown.rfind("Total chart points = ", 0), 0u) << shown;

    dialogs.Messages.clear();
    dialogs.Answers.push_back(true);
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Quit Tarnwick - Are you sure?",
                                                         "The configuration " + home / "redur.cfg" +
                                                             " cannot be read: it is left as it is and the settings are not saved."}));
    EXPECT_EQ(std::filesystem::file_size(home / "redur.cfg"), kSparseFileBytes);
}

// Lines 2-4 hold the view the next start comes up on. A session that never drew a view (its
// chart's configuration holds no number, so no chart is taken) must give them back as read;
// one that did writes its last view.
TEST_F(ConfigStartupTest, TheSavedViewIsWrittenFromTheLastViewOrKeptWhenNoneWasDrawn) {
    const std::vector<std::string> saved = {FormatReal23(50.05), FormatReal23(1.02), FormatReal23(40.0)};
    auto viewLines = [&] {
        const auto lines = SplitLines(ReadAll(home / "redur.cfg"));
        return lines.size() == 47 ? std::vector<std::string>(lines.begin() + 1, lines.begin() + 4)
                                  : std::vector<std::string>{"not 47 lines"};
    };
    for (const bool chartTaken : {true, false}) {
        SCOPED_TRACE(chartTaken ? "a view drawn" : "no view drawn");
        ResetStore();
        Store.HomeDir = home.Path();
        ReadConfig(home / "none.cfg");
        Store.ViewLat = 50.05;
        Store.ViewLong = 1.02;
        Store.ViewScale = 40.0;
        ASSERT_TRUE(WriteConfig(home / "redur.cfg"));
        ASSERT_EQ(viewLines(), saved);
        ResetStore();
        if (!chartTaken) WriteAll(home / "charts/world.cfg", "xyz");

        TMainForm session;
        session.FormCreate();
        session.SecsTimerTimer();
        std::vector<std::string> expected = saved;
        if (chartTaken) {
            ASSERT_EQ(session.ViewCount(), 1);
            TChartPicture& view = session.Views().first()->Picture;
            view.CursorLat = 50.2;
            view.CursorLong = 1.3;
            view.Zoom = 8;
            session.Views().first()->CentreButton1Click();
            expected = {FormatReal23(view.CursorLat), FormatReal23(view.CursorLong), FormatReal23(view.Zoom)};
        } else {
            ASSERT_EQ(session.ViewCount(), 0);
        }
        dialogs.Answers.push_back(true);
        EXPECT_TRUE(session.FormCloseQuery());
        EXPECT_EQ(viewLines(), expected);
    }
}
