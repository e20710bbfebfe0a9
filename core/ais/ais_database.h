// The AIS database VIRAD.ADB in the start folder: a headerless file of 824-byte target
// records, keyed by MMSI, only ever appended to. Only this program appends to it, so an
// index of its records, built on first use and kept in step with every append, answers
// the lookups without reading the file for every report.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/files.h"
#include "ais/ais_target.h"

// The static fields a new target takes from its database record.
struct TAISDBEntry {
    std::uint32_t IMONumber = 0;
    ShortString<20> ShipName;
    ShortString<7> CallSign;
    std::uint16_t ShipType = 0;
    std::uint16_t ToBow = 0, ToStern = 0, ToPort = 0, ToStarboard = 0;
};

struct TAISDBIndex {
    bool Loaded = false;
    std::string HomeDir;   // the start folder whose database was read
    std::string FileName;  // that database as found on the disk
    std::unordered_map<std::uint32_t, TAISDBEntry> ByMMSI;  // the last record of each MMSI
    TMissingFile Missing;  // a database found missing, not sought again until its folder changes
};

// HomeDir + "/VIRAD.ADB", found whatever its letter case.
std::string AISDatabaseFileName();
// Start-up: counts the records of an existing database into AISDBCount and indexes them,
// or creates the file empty. A file that can be neither read nor created is passed over.
void OpenAISDatabase();
// The fields of the last record with this MMSI, or nullptr when there is none or the file
// cannot be read.
const TAISDBEntry* FindAISDatabaseRecord(std::uint32_t mmsi);
// Appends the target's static data as a new record, unless the MMSI is already in the
// file. The record starts blank, so no bytes of another vessel end up in it. Nothing
// happens when the file cannot be opened; AISDBCount follows the file.
void AppendAISDatabaseRecord(const TAISTarget& target);
