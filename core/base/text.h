// The small text helpers every reader of other programs' files needs: fields between
// separators, digits, the letter case of A to Z, blanks at the ends. They look at ASCII
// only, whatever the locale, as the files are code page 1252 whatever the user's settings.
#pragma once

#include <string>
#include <string_view>

bool IsDigit(char c);
// At least one character, and every one a digit.
bool AllDigits(std::string_view s);

// The letters a to z as A to Z (Upper) or A to Z as a to z (Lower), every other byte as it is.
char Upper(char c);
char Lower(char c);
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The text without the characters of `chars` at its start, its end, or both.
std::string_view TrimLeft(std::string_view s, std::string_view chars = " ");
std::string_view TrimRight(std::string_view s, std::string_view chars = " ");
std::string_view Trim(std::string_view s, std::string_view chars = " ");

// Field n of a line of fields between separators: field 0 is the text before the first
// separator, field n the text between the n-th and the next (or the line's end). A field the
// line does not have is empty.
std::string_view FieldOf(std::string_view line, int n, char separator);
// The TAB-separated field, as MapSource's text exports hold them.
std::string GetTabField(std::string_view line, int n);
// The comma-separated field, as NMEA sentences and their kin hold them.
std::string_view CommaField(std::string_view line, int n);
