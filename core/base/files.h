// File access rules every reader and writer follows: case-insensitive lookup of names the
// program built, text lines with CR LF or LF, and whole-or-nothing replacement of files.
#pragma once

#include <cstdint>
#include <ctime>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The name as given when that file exists, else a file in the same folder whose name
// differs only in letter case; the name as given when neither exists.
std::string FindFile(const std::string& path);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Something of that name is there: a file, a folder or anything else (a link to nothing
// is not).
bool PathExists(const std::string& path);
// Files can be created in the folder.
bool FolderWritable(const std::string& folder);

// Reads a whole file into bytes, in one buffer of the file's size (no growing copy). False
// when the file cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::string& bytes);
// Reads at most maxBytes from the start of a file, so that a huge file costs no more memory
// than what is kept of it. False when the file cannot be opened or read.
bool ReadFileHead(const std::string& path, std::size_t maxBytes, std::string& bytes);
// Lines without their ends; CR LF and LF both end a line, and a last line without an end counts.
std::vector<std::string> SplitLines(std::string_view bytes);

// The program's text files end every line with CR LF: one line, and lines joined.
std::string TextLine(std::string_view text);
std::string TextLines(const std::vector<std::string>& lines);

// Writes bytes to a temporary file beside path, flushes it to the disk and renames it over
// path. False (and path untouched) when any step fails, with errno saying why where the
// system refused a step. A path that is a symbolic link replaces the file the link points
// to, in that file's folder, and the link stays. The new file keeps the old one's permission
// bits; a file that did not exist gets 0666 under the umask. A file that is there with no
// write permission bit set, or that this user may not write, is never replaced (EACCES;
// no write bit refuses root too).
bool SafeReplaceFile(const std::string& path, std::string_view bytes);
// Appends lines ending in CR LF to a text file (creating it). A last line that a hand or
// another program left without its line end gets one first, so the new lines stand alone.
bool AppendTextLines(const std::string& path, std::string_view lines);
// Opens path for append (creating it), writes bytes and closes it again. A write that fails
// part-way cuts the file back to its length before the append: no fragment is left.
bool AppendToFile(const std::string& path, std::string_view bytes);

// The current folder, as file dialogs and program launches change it.
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);
// A folder name with "/" at its end.
std::string WithSlash(std::string folder);

// Writes one record into an existing file (never creating it) after the last whole record
// of record.size() bytes, so that a record cut short by an earlier failed write is written
// over. index: the number of the record written, counting from 0. False when the file
// cannot be opened or the write fails.
bool AppendWholeRecord(const std::string& path, std::string_view record, std::size_t& index);

// Appends lines as AppendTextLines does, to a file that is already there: a missing file is
// not created and the result is false (a log that must start with its header line).
bool AppendToExistingFile(const std::string& path, std::string_view bytes);

// For a file held open across appends: writes all of bytes to the descriptor (false on a
// failed write), and what a file's last line lacks of its CR LF given the file's size
// (nothing for an empty file, a whole line, or a file that cannot be read back).
bool WriteToDescriptor(int fd, std::string_view bytes);
std::string_view LineEndMissing(int fd, std::int64_t size);

// Renames a file, replacing what the new name held. False when it cannot.
bool MoveFile(const std::string& from, const std::string& to);
// Renames a file to path + suffix, or, when that name is taken, to path + suffix + "-2",
// "-3" and so on: nothing that is there already is replaced. The new name, or empty when
// the file could not be moved.
std::string MoveFileAside(const std::string& path, const std::string& suffix);

// Removes the temporary files that SafeReplaceFile leaves behind when the program is killed
// while it writes: names of the form ".<name>.tmp<pid>" in the folder whose process is gone.
// Nothing else in the folder is touched.
void RemoveStaleTempFiles(const std::string& folder);

// Remembers that a file was missing from its folder, so that asking again at every call costs
// nothing: for a second after the folder was last looked at, the name is taken as still
// missing without a call to the disk; then the folder is looked at once more and searched for
// another letter case of the name only when it changed since. A folder changed within the
// last few seconds is searched again: coarse time stamps could hide a second change. The
// second is counted on the program's clock (Clock()), which may also go back.
class TMissingFile {
public:
    // False when name may be there now: not the name found missing, or, a second after the
    // last look, its folder changed. True, too, when the folder itself cannot be reached.
    bool StillMissing(const std::string& name);
    // The name, as built, was just found missing, in the folder StillMissing looked at.
    void Missing(const std::string& name);
    void Found() { name_.clear(); }

private:
    std::string name_;
    std::timespec folderTime_{};  // the folder's change time when the name was found missing
    std::timespec seenTime_{};    // the folder's change time at the last look
    std::int64_t lookedAtMs_ = 0;  // the program's clock at the last look, in milliseconds
    bool settled_ = false;
};

// Faults of the disk that a test stands in for, where permissions cannot make them (a test
// may run as root). Paths name files and folders as the program does.
struct TFileFaults {
    std::set<std::string> Unreadable;       // files whose reading fails
    std::set<std::string> ReadOnlyFolders;  // folders in which nothing can be created, renamed or removed
    std::optional<std::size_t> DiskRoom;    // bytes all writes together may still put down; then the disk is full
};
// nullptr: the disk as it is.
void InstallFileFaults(TFileFaults* faults);
// The installed faults make the file unreadable: every reader asks before it reads.
bool ReadFaulty(const std::string& path);

// Every byte a reader takes from a file is counted here, so that a test can see that a reader
// of a file far larger than what it keeps reads no more than its bound. Readers outside this
// layer (the AIS log playback, the chartlet images) add what they read themselves.
std::uint64_t BytesRead();
void CountBytesRead(std::size_t bytes);
