// The name the program was started by, as the error report's caption shows it.
#pragma once

#include <string>

// The executable's file name (UTF-8), without a folder.
std::string ProgramName();
