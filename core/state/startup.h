// The program's start-up rules that need no window: which configuration it starts with,
// the configuration name, hint texts and the text-log button's blinking picture.
#pragma once

#include <string>
#include <vector>

// The configuration start-up reads: HomeDir + "/redur.cfg" without a command-line parameter,
// else the file the parameter names, relative to the start folder.
std::string StartupConfigName(const std::string& param);

// ConfigName from the command-line parameter: the text up to its first "." (empty without a
// parameter or without a "."), at most 33 characters.
std::string ConfigNameOfParam(const std::string& param);

// The long part of a hint "short|long" (the status line's): the text after the "|", or the
// whole hint without one.
std::string HintLongPart(const std::string& hint);

// The picture of the text-log button for this second: TLG.bmp while logging is on (the
// button up); while it is off the picture alternates with TLG2.bmp and the blink phase
// TextLogBlink turns over.
std::string TextLogGlyphFile(bool buttonDown);

// The route the configuration names, read when it names one: HomeDir + "/routes/" +
// RouteName + ".rte". Empty when it names none.
std::string ConfiguredRouteFile();

// The folders the program replaces files in: the start folder, the chart folder, the log
// folder and the routes below the start folder, each once.
std::vector<std::string> WrittenFolders();
// Removes from those folders the temporary files a program killed while it saved left
// behind (".<name>.tmp<pid>" whose process is gone).
void RemoveLeftoverTempFiles();

// The warning for a start folder in which nothing can be written (the configuration and the
// AIS database live there); empty when it can be written.
std::string StartFolderWarning();
