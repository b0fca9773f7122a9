// SIGTERM ends the program whatever state it is in: a running event loop closes and ends with
// success; a stuck one ends as terminated after the grace period, or at once at a second
// SIGTERM.
#include "tests/common/CaseName.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    const char* what;
    const char* mode;    // the helper's
    const char* grace;   // seconds
    int requests;        // SIGTERMs sent, each after the one before was handled
    int expectedSignal;  // what ended it, 0 for an exit
    double atLeastSeconds;
};

class Helper {
public:
    Helper(const char* mode, const char* grace) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execl(TERMINATION_HELPER, TERMINATION_HELPER, mode, grace, nullptr);
            _exit(127);
        }
        close(out[1]);
        output_ = fdopen(out[0], "r");
    }
    ~Helper() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_) std::fclose(output_);
    }

    pid_t Pid() const { return pid_; }

    // The next line the helper says within 30 s, without its newline; empty where it ended or
    // said nothing.
    std::string Line() {
        char line[64] = {};
        pollfd ready{output_ ? fileno(output_) : -1, POLLIN, 0};
        if (!output_ || poll(&ready, 1, 30'000) != 1 || !std::fgets(line, sizeof line, output_))
            return {};
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    // Whether a SIGTERM sent has been taken for handling within 30 s.
    bool TakesSigterm() const {
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < until) {
            if (!SigtermPending()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The wait status once the helper has ended, waiting up to `limit`; -1 where it runs on.
    int WaitStatus(std::chrono::seconds limit) {
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    // The process's and its threads' pending signals, as the kernel shows them.
    bool SigtermPending() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("SigPnd:", 0) != 0 && line.rfind("ShdPnd:", 0) != 0) continue;
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            if (mask & (1ull << (SIGTERM - 1))) return true;
        }
        return false;
    }

    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
    bool ended_ = false;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class TerminationTest : public ::testing::TestWithParam<Case> {};

TEST_P(TerminationTest, EndsTheProcess) {
    const Case& c = GetParam();
    Helper helper(c.mode, c.grace);
    ASSERT_GT(helper.Pid(), 0);
    ASSERT_EQ(helper.Line(), "ready");
    const auto sent = Clock::now();
    for (int i = 0; i < c.requests; ++i) {
        ASSERT_EQ(kill(helper.Pid(), SIGTERM), 0);
        // Two signals pending at once would be one.
        if (i + 1 < c.requests) {
            ASSERT_TRUE(helper.TakesSigterm());
        }
    }
    const int status = helper.WaitStatus(std::chrono::seconds(30));
    const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
    ASSERT_NE(status, -1) << "still running 30 s after SIGTERM";
    if (c.expectedSignal) {
        ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.expectedSignal);
    } else {
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_GE(seconds, c.atLeastSeconds) << "ended before its grace was up";
}

// A grace of 60 s where the test's own 30 s limit shows that something else ended it.
INSTANTIATE_TEST_SUITE_P(
    Requests, TerminationTest,
    ::testing::Values(Case{"closes a running loop", "answers", "60", 1, 0, 0},
                      Case{"ends a stuck one after its grace", "stuck", "1", 1, SIGTERM, 0.9},
                      Case{"ends a stuck one at the second request", "stuck", "60", 2, SIGTERM, 0}),
    NameByWhat());

}  // namespace
