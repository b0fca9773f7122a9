// Takes SIGTERM as the program does, for TerminationTest. "answers" runs its event loop, which
// the request closes; "stuck" never returns to it. Says "ready" once SIGTERM is taken. The
// second argument is the grace in seconds.
#include "platform/qt/system/TerminationRequest.h"

#include <QCoreApplication>

#include <unistd.h>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bool stuck = argc > 1 && std::string(argv[1]) == "stuck";
    const unsigned grace =
        argc > 2 ? unsigned(std::stoul(argv[2])) : TerminationRequest::kGraceSeconds;
    TerminationRequest::Install([] { QCoreApplication::quit(); }, grace);
    std::puts("ready");
    std::fflush(stdout);
    if (!stuck) return QCoreApplication::exec();
    for (;;) pause();
}
