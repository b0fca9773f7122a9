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
unsigned grace = kGraceSeconds;
volatile std::sig_atomic_t requested = 0;

// SIGTERM's own action from here on, taken at once: the process ends as terminated.
void EndNow(int) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    raise(SIGTERM);  // inside SIGTERM's handler it waits for the handler's return
}

// All a handler may do: one write and a timer, errno as it was. A request the event loop has
// not answered in time, or a second one, ends the process.
void Notify(int signal) {
    if (requested) return EndNow(signal);
    requested = 1;
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    alarm(grace);
    errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void Install(std::function<void()> close, unsigned graceSeconds) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;  // SIGTERM keeps its default
    writeEnd = ends[1];
    grace = graceSeconds;
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [readEnd = ends[0], close = std::move(close)] {
                         char bytes[16];
                         while (read(readEnd, bytes, sizeof bytes) > 0) {
                         }
                         close();
                     });
    Handle(SIGALRM, EndNow);
    Handle(SIGTERM, Notify);
}

}  // namespace TerminationRequest
