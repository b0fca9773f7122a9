// The error report's line on standard error, for a user who started the program from a
// terminal or whose fonts cannot show the message box's text.
#pragma once

#include <string>

namespace ErrorOutput {

// Writes "program: message" (both UTF-8) as one line, in the locale's character set where that
// can hold the text and in UTF-8 otherwise.
void WriteLine(const std::string& program, const std::string& message);

}  // namespace ErrorOutput
