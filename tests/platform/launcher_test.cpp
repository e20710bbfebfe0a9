/*
 * Checks how a command line splits into words, that the command lines of the companion programs
 * and the help viewer split back into their exact paths, how a program is looked up in folders,
 * that WinExec starts it without a shell, and how the help hook falls back from one viewer to the
 * next. The help tests install a scripted dialog service and a recording launcher, and take the
 * dialog service out again before they end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QThread>

#include "dialogs/companion_programs.h"
#include "base/files.h"
#include "help_system.h"
#include "launcher.h"
#include "launcher_double.h"
#include "state/store.h"
#include "test_support.h"

namespace {

// Mode 0755 makes the script executable, which the lookup needs: a file without it is passed over.
void WriteProgram(const std::string& path, const std::string& script) {
    WriteAll(path, script);
    chmod(path.c_str(), 0755);
}

}  // namespace

// A backslash stays as it is, even before a closing quote; a quote anywhere opens or closes a
// quoted stretch within the same word; an empty pair still gives an empty word; and a blank or
// empty line gives no words.
TEST(Launcher, CommandLinesSplitAsTheStartedProgramsRead) {
    const struct {
        const char* Line;
        std::vector<std::string> Words;
    } cases[] = {
        {"NotePad.exe /nav/logs/14-12-26.txt", {"NotePad.exe", "/nav/logs/14-12-26.txt"}},
        {"Trailscan.exe \"/nav/my logs/14-12-26.AIS\"", {"Trailscan.exe", "/nav/my logs/14-12-26.AIS"}},
        {"  ebbform4  ", {"ebbform4"}},
        {"Targetbook.exe \"C:\\home\\\"", {"Targetbook.exe", "C:\\home\\"}},
        {"a\"b c\"d \"\"", {"ab cd", ""}},
        {"v \"/my \"\"logs\"\"/x\"\"\"", {"v", "/my \"logs\"/x\""}},  // doubled quotes inside quotes
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.Line), c.Words) << c.Line;
}

class CompanionArguments : public StoreTest {};

TEST_F(CompanionArguments, EveryPathArrivesAsOneArgumentBlanksAndQuotesIncluded) {
    Store.SessionLogName = "14-12-26";
    // Each folder holds blanks, quotes or doubled quotes, which the built line must quote so that
    // splitting gives the path back whole.
    for (const char* folder : {"/nav/logs/", "/nav/my logs/", "/nav/a\"b/", "/nav/\"quoted\" logs/", "/nav/x\"\" y\"/"}) {
        Store.LogDir = folder;
        Store.HomeDir = folder;
        for (const char* viewer : {"", "mousepad"}) {
            Store.BrowserProgram = viewer;
            // An empty viewer setting falls back to each log's own program; a viewer that is set
            // is used for both logs.
            const std::string own = *viewer ? viewer : "NotePad.exe", ais = *viewer ? viewer : "Trailscan.exe";
            EXPECT_EQ(SplitCommandLine(CompanionLaunch(TCompanion::TextLogViewer).CommandLine),
                      (std::vector<std::string>{own, std::string(folder) + "14-12-26.txt"}));
            EXPECT_EQ(SplitCommandLine(CompanionLaunch(TCompanion::AISLogViewer).CommandLine),
                      (std::vector<std::string>{ais, std::string(folder) + "14-12-26.AIS"}));
        }
        // The folder already ends in a slash, so the expected path ends in two, for example
        // /nav/logs//.
        EXPECT_EQ(SplitCommandLine(CompanionLaunch(TCompanion::AISDatabaseViewer).CommandLine),
                  (std::vector<std::string>{"Targetbook.exe", std::string(folder) + "/"}));
        const std::string help = std::string(folder) + "VIRAD6.chm";
        EXPECT_EQ(SplitCommandLine(THelpSystemHook::ViewerCommands(help, 29)[0]),
                  (std::vector<std::string>{"xchm", "-c", "29", help}));
    }
}

TEST(Launcher, ProgramsAreFoundWithOrWithoutExeInAnyLetterCase) {
    TempFolder first, second;
    WriteProgram(second / "Trackmill", "#!/bin/sh\n");
    WriteProgram(second / "viewer.exe", "#!/bin/sh\n");
    WriteAll(first / "trackmill", "not a program");  // not executable: passed over
    const std::vector<std::string> folders{first.Path(), second.Path()};
    // Letter case is ignored and .exe may be given or left off on either side: TRACKMILL.EXE finds
    // Trackmill, and Viewer finds viewer.exe. No match gives an empty string.
    EXPECT_EQ(FindProgram("trackmill", folders), second / "Trackmill");
    EXPECT_EQ(FindProgram("TRACKMILL.EXE", folders), second / "Trackmill");
    EXPECT_EQ(FindProgram("Viewer", folders), second / "viewer.exe");
    EXPECT_EQ(FindProgram(second / "VIEWER.exe", {}), second / "viewer.exe");
    EXPECT_EQ(FindProgram("NotePad.exe", folders), "");
}

TEST(Launcher, StartsTheProgramWithItsArgumentsAndNoShell) {
    TempFolder folder;
    const std::string output = folder / "args.txt";
    // The script writes to a temporary file and then moves it, so args.txt appears only once it is
    // complete.
    WriteProgram(folder / "EchoArgs",
                 "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$(dirname \"$0\")/args.tmp\"\n"
                 "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    const std::string before = CurrentFolder();
    ASSERT_TRUE(SetCurrentFolder(folder.Path()));
    // The brackets show where each argument begins and ends; the ; and $HOME come through as plain
    // text, as no shell reads them.
    const int started = Launcher().WinExec("echoargs.exe \"two words\" c;d $HOME " + QuotedArgument("a \"b\""));
    const int missing = Launcher().WinExec("ebbform4-not-here");
    SetCurrentFolder(before);
    // 32 divides a started program from one that did not start.
    EXPECT_GE(started, 32);
    EXPECT_LT(missing, 32);
    // The program runs on by itself; its answer appears when it is done.
    while (!FileExists(output)) QThread::msleep(10);
    EXPECT_EQ(ReadAll(output), "[two words][c;d][$HOME][a \"b\"]");
}

TEST(HelpSystem, OpensTheTopicInTheFirstViewerThatStarts) {
    ScriptedDialogs dialogs;
    InstallDialogService(&dialogs);
    RecordingLauncher launcher;
    TempFolder nav;
    const std::string file = nav / "VIRAD6.chm";
    WriteAll(file, "");
    THelpSystemHook hook(file);

    hook.ShowTopic(29);
    // With no results given, the first viewer starts and nothing more is tried.
    EXPECT_EQ(launcher.CommandLines(), std::vector<std::string>{"xchm -c 29 \"" + file + "\""});
    EXPECT_TRUE(hook.WindowOpen());

    launcher.Starts.clear();
    // The results give each start's outcome in turn: the first viewer is not found, so the second
    // is tried, and its line carries no topic.
    launcher.Results = {kProgramNotFound, kProgramStarted};
    hook.ShowTopic(7);
    EXPECT_EQ(launcher.CommandLines(),
              (std::vector<std::string>{"xchm -c 7 \"" + file + "\"", "kchmviewer \"" + file + "\""}));

    // Without a viewer each request says so once.
    launcher.Results = {kProgramNotFound, kProgramNotFound, kProgramNotFound, kProgramNotFound};
    // The four failures are two viewers tried for each of the two requests.
    hook.ShowTopic(1);
    hook.ShowTopic(2050);
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Application Not Available", "Application Not Available"}));
    // Every topic asked for is recorded, whether a viewer opened it or not.
    EXPECT_EQ(hook.Requests, (std::vector<int>{29, 7, 1, 2050}));
    InstallDialogService(nullptr);
}

TEST(HelpSystem, AMissingHelpFileIsReportedAndNoViewerOpensOnItsOwnPages) {
    ScriptedDialogs dialogs;
    InstallDialogService(&dialogs);
    RecordingLauncher launcher;
    TempFolder nav;
    THelpSystemHook hook(nav / "VIRAD6.chm");
    hook.ShowTopic(29);
    EXPECT_TRUE(launcher.Starts.empty());
    EXPECT_FALSE(hook.WindowOpen());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Help File " + nav / "VIRAD6.chm" + " not found"});
    EXPECT_EQ(hook.Requests, std::vector<int>{29});

    // The file is found whatever its letter case, and the viewer is given the name it has.
    WriteAll(nav / "virad6.CHM", "");
    hook.ShowTopic(29);
    EXPECT_EQ(launcher.CommandLines(), std::vector<std::string>{"xchm -c 29 \"" + nav / "virad6.CHM" + "\""});
    InstallDialogService(nullptr);
}
