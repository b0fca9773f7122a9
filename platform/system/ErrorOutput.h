// The error report's line on standard error, for a user who started the program from a
// terminal or whose fonts cannot show the message box's text.
#pragma once

#include <string>

namespace ErrorOutput {

// Writes "program: message" (both UTF-8) as one line: newlines in the message become spaces.
// On Linux in the locale's character set where that can hold the text and in UTF-8 otherwise;
// on Windows as Unicode to a console and in UTF-8 to a pipe or file. Without a standard error,
// nothing is written.
void WriteLine(const std::string& program, const std::string& message);

}  // namespace ErrorOutput
