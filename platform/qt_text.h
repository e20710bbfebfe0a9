// The one place where the core's code page 1252 text meets Qt's strings.
#pragma once

#include <QString>
#include <string>

QString ToQt(const std::string& cp1252);
std::string FromQt(const QString& text);
