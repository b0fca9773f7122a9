// How the error line's bytes follow the locale on Linux: Windows consoles take Unicode instead.
#pragma once

#include <string>

namespace ErrorOutput {

// The bytes WriteLine writes for a UTF-8 line, for a locale's character set such as "EUC-JP".
std::string Encode(const std::string& line, const char* charset);

}  // namespace ErrorOutput
