/*
 * Converts text between the core's code page 1252 strings and Qt's QString, by way of UTF-8 each
 * way.
 */
#include "qt_text.h"

#include "base/cp1252.h"

QString ToQt(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

std::string FromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
