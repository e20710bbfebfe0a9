/*
 * Builds start-up file names and texts from the store's folder and name members: the configuration
 * file, the configured route file, the text-log button picture, the folders swept for temporary
 * files and the start-folder warning. Most functions only read Store; TextLogGlyphFile also writes
 * it, flipping TextLogBlink on each call made with the button down, so calling it once a second
 * makes the picture alternate.
 */
#include "state/startup.h"

#include <algorithm>

#include "base/files.h"
#include "base/fixed_types.h"
#include "state/store.h"

std::string StartupConfigName(const std::string& param) {
    return param.empty() ? Store.HomeDir + "/redur.cfg" : Store.HomeDir + "/" + param;
}

std::string ConfigNameOfParam(const std::string& param) {
    auto dot = param.find('.');
    // Only the text before the first dot counts: "harbour.day.cfg" gives "harbour", and "harbour"
    // with no dot gives an empty name.
    if (dot == std::string::npos) return std::string();
    return ShortString<33>(param.substr(0, dot)).str();
}

std::string HintLongPart(const std::string& hint) {
    auto bar = hint.find('|');
    // A hint with several bars keeps everything after the first one: "a|b|c" gives "b|c".
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

std::string TextLogGlyphFile(bool buttonDown) {
    if (!buttonDown) return Store.HomeDir + "/TLG.bmp";
    // The picture is chosen from the phase before it flips: with TextLogBlink false the call
    // returns TLG2.bmp and sets it true, so the next call returns TLG.bmp.
    std::string file = Store.HomeDir + (Store.TextLogBlink ? "/TLG.bmp" : "/TLG2.bmp");
    Store.TextLogBlink = !Store.TextLogBlink;
    return file;
}

std::string ConfiguredRouteFile() {
    return Store.RouteName.empty() ? std::string() : Store.HomeDir + "/routes/" + Store.RouteName + ".rte";
}

std::vector<std::string> WrittenFolders() {
    std::vector<std::string> folders;
    for (const std::string& f : {Store.HomeDir, Store.ChartDir, Store.LogDir, Store.HomeDir + "/routes"}) {
        std::string folder = WithSlash(f);
        // Folders are compared after WithSlash, so a chart or log folder equal to the start folder
        // is listed once, in first-seen order.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    return folders;
}

void RemoveLeftoverTempFiles() {
    for (const std::string& folder : WrittenFolders()) RemoveStaleTempFiles(folder);
}

std::string StartFolderWarning() {
    if (FolderWritable(Store.HomeDir)) return std::string();
    return "The start folder " + Store.HomeDir +
           " cannot be written: the configuration and the AIS database will not be saved!";
}
