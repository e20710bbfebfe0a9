// Multi-line text between the core (code page 1252, CR LF between lines) and Qt's editors
// ("\n" between lines).
#pragma once

#include <QString>
#include <string>

QString ToQtLines(const std::string& crlfText);
std::string FromQtLines(const QString& text);
