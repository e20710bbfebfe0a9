// Trackmill's settings file TKM.CFG in its start folder, and the folders it moves between.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The settings file: the two file names, then two empty lines.
struct TTrackmillSettings {
    std::string InFile, OutFile;
};
// The longest file name the system opens: PATH_MAX less its closing NUL.
constexpr std::size_t kLongestFileName = 4095;
// Empty when the file cannot be read, or when one of its names is longer than a file name
// can be: that file is not one this program wrote.
std::optional<TTrackmillSettings> ReadTrackmillSettings(const std::string& folder);
// Empty on success, else the system's error text.
std::string WriteTrackmillSettings(const std::string& folder, const TTrackmillSettings& settings);

// Makes a folder current. Empty on success, else the system's error text.
std::string EnterFolder(const std::string& folder);
// Makes the folder part of a file name text (up to its last separator) the current folder;
// a name without a folder leaves it. Empty on success, else the system's error text.
std::string EnterFolderOf(const std::string& nameText);
