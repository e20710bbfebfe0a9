// Text in the core is held as code page 1252 bytes; the windows convert at their edge.
#pragma once

#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view s);
// Characters outside code page 1252 become "?".
std::string Utf8ToCp1252(std::string_view s);

// The letters A to Z as a to z, every other byte as it is: the case that names and keywords
// from other programs' files differ in.
char Lower(char c);
bool SameIgnoringCase(std::string_view a, std::string_view b);
