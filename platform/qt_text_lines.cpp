#include "qt_text_lines.h"

#include "qt_text.h"

QString ToQtLines(const std::string& crlfText) {
    QString text = ToQt(crlfText);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

std::string FromQtLines(const QString& text) {
    QString crlf = text;
    // Qt's editors hand out paragraph and line separators as well as "\n".
    crlf.replace(QChar::ParagraphSeparator, '\n');
    crlf.replace(QChar::LineSeparator, '\n');
    crlf.replace("\n", "\r\n");
    return FromQt(crlf);
}
