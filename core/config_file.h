// The program configuration file: 47 positional lines without keys (reals, integers, texts
// and keywords), read at start-up and written at every orderly exit.
#pragma once

#include <string>

// The configuration the program starts with and writes at exit: HomeDir + "/redur.cfg".
std::string DefaultConfigName();

// Reads the file into the store, or sets the built-in defaults when it cannot be opened, then
// derives the values that depend on it. The lines a short file lacks, numbers that cannot be
// read and values outside what a vessel or the program itself could have set take the
// built-in defaults too. Never reports an error.
void ReadConfig(const std::string& fileName);

// Creates or replaces the file with all 47 lines. When it cannot be written, shows "Error
// creating config file !" and leaves the old file whole; false then.
bool WriteConfig(const std::string& fileName);

// The tow point's offsets from the antenna's, as start-up and Open Config set them.
void SetTowFromAntenna();
