/*
 * Turns SIGTERM into an ordinary call on Qt's event loop by way of a pipe. The signal handler
 * writes one byte, the notifier on the read end wakes the loop, and its slot empties the pipe and
 * calls the given function.
 */
#include "TerminationRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace TerminationRequest {
namespace {

int writeEnd = -1;

// All a handler may do: one write, and errno as it was.
void Notify(int) {
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

void Install(std::function<void()> close) {
    int ends[2];
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the draining loop ends
    // once the pipe is empty.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;  // SIGTERM keeps its default
    writeEnd = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [readEnd = ends[0], close = std::move(close)] {
                         char bytes[16];
                         // Signals that pile up before the loop gets here are drained together and
                         // lead to one call.
                         while (read(readEnd, bytes, sizeof bytes) > 0) {
                         }
                         close();
                     });
    // The handler goes in last, when writeEnd and the notifier are ready for it.
    struct sigaction action {};
    action.sa_handler = Notify;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace TerminationRequest
