/*
 * Names the program by glibc's short invocation name, without its folder.
 */
#include "platform/system/ProgramName.h"

#include <errno.h>

std::string ProgramName() { return program_invocation_short_name; }
