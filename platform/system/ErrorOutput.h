// The error report's line on standard error, for a user who started the program from a
// terminal or whose fonts cannot show the message box's text.
#pragma once

#include <QString>

namespace ErrorOutput {

// Writes "program: message" as one line, in the locale's character set where that can hold
// the text and in UTF-8 otherwise.
void WriteLine(const QString& program, const QString& message);

// The bytes WriteLine writes, for a locale's character set such as "EUC-JP".
QByteArray Encode(const QString& line, const char* charset);

}  // namespace ErrorOutput
