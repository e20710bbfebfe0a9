/*
 * Checks the startup helpers against a store whose home folder is fixed. It covers how the
 * command-line parameter becomes a configuration file and a name, how hint texts split, and which
 * text-log glyph is shown. It also covers where the configured route lives, which leftover temp
 * files are removed, and when the start folder is reported as read-only. Expected paths are built
 * on the home folder set in SetUp, except where a test swaps in a real temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/files.h"
#include "state/startup.h"
#include "test_support.h"

class StartupTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Every expected path in the string cases starts with this folder; the file-system tests
        // overwrite it with a TempFolder.
        Store.HomeDir = "/home/boat";
    }
};

TEST_F(StartupTest, ConfigurationNamedOnTheCommandLine) {
    struct Case { const char* Param; const char* File; const char* ConfigName; };
    const Case cases[] = {
        {"", "/home/boat/redur.cfg", ""},
        {"harbour.cfg", "/home/boat/harbour.cfg", "harbour"},
        {"harbour", "/home/boat/harbour", ""},  // no "." gives no name: captions end in "()"
        {"a.b.cfg", "/home/boat/a.b.cfg", "a"},
        {"sets/x.cfg", "/home/boat/sets/x.cfg", "sets/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartupConfigName(c.Param), c.File) << c.Param;
        EXPECT_EQ(ConfigNameOfParam(c.Param), c.ConfigName) << c.Param;
    }
    // The name is cut to 33 characters, so forty 'n's before ".cfg" give thirty-three.
    EXPECT_EQ(ConfigNameOfParam(std::string(40, 'n') + ".cfg"), std::string(33, 'n'));
}

TEST_F(StartupTest, HintsLongPart) {
    struct Case { const char* Hint; const char* Long; };
    const Case cases[] = {
        {"Chart and layer files", "Chart and layer files"},
        {"Open Chart|", ""},
        {"Short|The long text", "The long text"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HintLongPart(c.Hint), c.Long) << c.Hint;
}

TEST_F(StartupTest, TextLogButtonBlinksOnlyWhileLoggingIsOff) {
    // With logging off, the plain glyph comes back on every call and the blink flag stays false.
    // So the first call with logging on returns TLG2, and later ones alternate.
    EXPECT_EQ(TextLogGlyphFile(false), "/home/boat/TLG.bmp");
    EXPECT_EQ(TextLogGlyphFile(false), "/home/boat/TLG.bmp");
    EXPECT_FALSE(Store.TextLogBlink);
    EXPECT_EQ(TextLogGlyphFile(true), "/home/boat/TLG2.bmp");
    EXPECT_EQ(TextLogGlyphFile(true), "/home/boat/TLG.bmp");
    EXPECT_EQ(TextLogGlyphFile(true), "/home/boat/TLG2.bmp");
}

TEST_F(StartupTest, RouteNamedInTheConfiguration) {
    EXPECT_EQ(ConfiguredRouteFile(), "");
    Store.RouteName = "needles";
    EXPECT_EQ(ConfiguredRouteFile(), "/home/boat/routes/needles.rte");
}

TEST_F(StartupTest, LeftoversOfAKilledSaveGoFromTheFoldersTheProgramWritesIn) {
    TempFolder home;
    Store.HomeDir = home.Path();
    Store.ChartDir = home / "charts/";
    Store.LogDir = home / "elsewhere/logs";
    for (const char* sub : {"charts", "routes", "elsewhere", "elsewhere/logs", "tides"})
        std::filesystem::create_directory(home / sub);
    // Each folder gets the same leftover name, built from EndedProcessId.
    const std::string tmp = ".x.tmp" + std::to_string(EndedProcessId());
    for (const char* sub : {"", "charts/", "routes/", "elsewhere/logs/", "tides/"}) WriteAll(home / (sub + tmp), "");
    RemoveLeftoverTempFiles();
    for (const char* sub : {"", "charts/", "routes/", "elsewhere/logs/"}) EXPECT_FALSE(PathExists(home / (sub + tmp))) << sub;
    EXPECT_TRUE(PathExists(home / ("tides/" + tmp)));  // the program writes nothing there
}

TEST_F(StartupTest, AStartFolderThatCannotBeWrittenIsSaid) {
    TempFolder home;
    Store.HomeDir = home.Path();
    EXPECT_EQ(StartFolderWarning(), "");
    DiskFaults faults;
    faults.ReadOnlyFolder(home.Path());
    EXPECT_EQ(StartFolderWarning(), "The start folder " + home.Path() +
                                        " cannot be written: the configuration and the AIS database will not be saved!");
}
