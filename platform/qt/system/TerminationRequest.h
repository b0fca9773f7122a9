// SIGTERM as a closing request: what a session ending, `kill`, or a test on a Wayland
// compositor (which offers nothing else from outside the program) sends. The program's windows
// close as if the user had closed them, and it ends with success.
#pragma once

#include <functional>

namespace TerminationRequest {

// From here on SIGTERM calls `close` from the event loop. The toolkit must be running.
void Install(std::function<void()> close);

}  // namespace TerminationRequest
