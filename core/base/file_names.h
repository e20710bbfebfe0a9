// Splitting file names as the program's files name them: "/" and "\" both separate folders.
#pragma once

#include <string>

// The name up to and with its last separator; the first character when there is none.
std::string PathOf(const std::string& s);
// The text after the last separator up to its first "."; a name without a separator
// loses its first character (callers put a blank in front of bare names).
std::string BaseNameOf(const std::string& s);
// The text after that first ".".
std::string ExtOf(const std::string& s);
// The name with its ASCII letters upper-cased, for comparing names and extensions as the
// program's original file system did.
std::string UpperCase(std::string s);
