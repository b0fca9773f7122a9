// SIGTERM as a closing request: what a session ending, `kill`, or a test on a Wayland
// compositor (which offers nothing else from outside the program) sends. The program's windows
// close as if the user had closed them, and it ends with success. A program that cannot close
// (its event loop stuck) still ends: after a grace period, or at a second SIGTERM, as a
// terminated process, with the status SIGTERM gives.
#pragma once

#include <functional>

namespace TerminationRequest {

// How long a first SIGTERM leaves the program to end by itself.
constexpr unsigned kGraceSeconds = 2;

// From here on SIGTERM calls `close` from the event loop. The toolkit must be running.
void Install(std::function<void()> close, unsigned graceSeconds = kGraceSeconds);

}  // namespace TerminationRequest
