// Text in the core is held as code page 1252 bytes; the windows convert at their edge.
#pragma once

#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view s);
// Characters outside code page 1252 become "?".
std::string Utf8ToCp1252(std::string_view s);
