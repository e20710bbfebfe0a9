// The program configuration file: 47 positional lines without keys (reals, integers, texts
// and keywords), read at start-up and written at every orderly exit.
#pragma once

#include <cstddef>
#include <string>

// The configuration the program starts with and writes at exit: HomeDir + "/redur.cfg".
std::string DefaultConfigName();

// No line of a configuration runs on this far, nor do the empty lines before its numbers
// together: a file that does (a disk image, a log under the wrong name) is no configuration,
// and it is read no further.
constexpr std::size_t kLongestConfigLine = std::size_t{1} << 20;

// Reads the file into the store, or sets the built-in defaults when it cannot be opened, then
// derives the values that depend on it. The lines a short file lacks, numbers that cannot be
// read and values outside what a vessel or the program itself could have set take the
// built-in defaults too. Of each text line only what its member holds is kept, and nothing
// past the 47th line is read. A file that is no configuration gives the defaults, as one that
// cannot be read does. Never reports an error.
void ReadConfig(const std::string& fileName);

// Creates or replaces the file with all 47 lines. When it cannot be written, shows "Error
// creating config file !" and leaves the old file whole; false then.
bool WriteConfig(const std::string& fileName);

// Shutdown: writes the default configuration, unless a file of that name is there that
// cannot be read or is no configuration (its settings are not replaced by the ones this
// session started from without it); that is reported. False when nothing was written.
bool WriteConfigAtExit();

// The start-up chart cannot be read: the default configuration is moved to redur.cfg.bak
// (replacing an older one), so that the next start takes the built-in defaults and no
// setting is lost. What happened to the file, as a sentence to add to the quit message
// (empty when there was no file).
std::string MoveConfigAside();

// The tow point's offsets from the antenna's, as start-up and Open Config set them.
void SetTowFromAntenna();
