/*
 * Starts other programs without a shell. WinExec splits the command line, resolves the first word
 * with FindProgram over SearchFolders, and starts that program detached in the current folder with
 * the other words as arguments. Launcher gives the installed ILauncher, which is the system one
 * unless InstallLauncher set another.
 */
#include "launcher.h"

#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "base/text.h"
#include "qt_text.h"

namespace fs = std::filesystem;

namespace {

bool IsProgram(const fs::path& p) {
    std::error_code ec;
    // The path must be a regular file that this process may execute; the error_code keeps a
    // missing or unreadable path from throwing.
    return fs::is_regular_file(p, ec) && access(p.c_str(), X_OK) == 0;
}

bool EndsWithExe(const std::string& name) {
    // A name shorter than four characters cannot end in ".exe", and the check keeps substr in
    // range.
    if (name.size() < 4) return false;
    return SameIgnoringCase(std::string_view(name).substr(name.size() - 4), ".exe");
}

// The folders a bare name is looked for in: the current one, the program's own, then PATH.
std::vector<std::string> SearchFolders() {
    std::vector<std::string> folders{CurrentFolder()};
    std::error_code ec;
    // When the link to the running program cannot be read, the program's own folder is left out.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) folders.push_back(self.parent_path().string());
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        std::size_t start = 0;
        // The <= lets the loop run once past the last colon. Empty entries, as in "a::b" or a
        // trailing ":", add nothing; "/bin:/usr/bin" adds both folders.
        while (start <= all.size()) {
            std::size_t end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            if (end > start) folders.push_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    return folders;
}

class SystemLauncher : public ILauncher {
public:
    int WinExec(const std::string& commandLine) override {
        std::vector<std::string> words = SplitCommandLine(commandLine);
        // A blank command line starts nothing.
        if (words.empty()) return kProgramNotFound;
        const std::string program = FindProgram(words[0], SearchFolders());
        if (program.empty()) return kProgramNotFound;
        QStringList arguments;
        for (std::size_t i = 1; i < words.size(); ++i) arguments << ToQt(words[i]);
        // startDetached does not wait, so the started program runs on after this call.
        return QProcess::startDetached(QString::fromStdString(program), arguments, ToQt(CurrentFolder()))
                   ? kProgramStarted
                   : kProgramNotStarted;
    }
};

SystemLauncher gSystemLauncher;
ILauncher* gLauncher = &gSystemLauncher;

}  // namespace

ILauncher& Launcher() { return *gLauncher; }
void InstallLauncher(ILauncher* launcher) { gLauncher = launcher ? launcher : &gSystemLauncher; }

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        const char ch = commandLine[i];
        const bool blank = static_cast<unsigned char>(ch) <= ' ';
        // This is checked before the plain quote case: inside quotes, "" adds one quote and stays
        // quoted. "a ""b""" gives the single word a "b".
        if (ch == '"' && quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
            word += '"';  // a doubled quote inside quotes stands for the quote itself
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
            // Opening or closing a quote marks a word, so "" on its own gives one empty word.
            inWord = true;
        } else if (blank && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::string FindProgram(const std::string& name, const std::vector<std::string>& folders) {
    if (name.empty()) return {};
    std::vector<std::string> names{name};
    // The name is tried as given first, then in its other form: "tool.EXE" also as "tool", and
    // "tool" also as "tool.exe".
    if (EndsWithExe(name))
        names.push_back(name.substr(0, name.size() - 4));
    else
        names.push_back(name + ".exe");
    const bool hasFolder = name.find('/') != std::string::npos;
    // A name with a slash is looked up once, as it stands, instead of in each folder.
    const std::vector<std::string> where = hasFolder ? std::vector<std::string>{""} : folders;
    for (const std::string& folder : where)
        for (const std::string& n : names) {
            const std::string candidate = FindFile(folder.empty() ? n : WithSlash(folder) + n);
            // The first folder in order that holds an executable form wins, and its path comes
            // back absolute.
            if (IsProgram(candidate)) return fs::absolute(candidate).string();
        }
    return {};
}
