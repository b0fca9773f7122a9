// Whether this process can start a thread now. A toolkit whose own threads (a window system
// connection's reader, a message bus's) cannot start waits for them for ever; asking first turns
// that into a clear error.
#pragma once

namespace ThreadStart {

// 0 where a thread started and ended; else the system's error code for the refusal (EAGAIN
// under a limit on processes or memory).
int Refusal();

}  // namespace ThreadStart
