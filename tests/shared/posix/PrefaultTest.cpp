// Mapping a block ahead of its first writes touches every page: what the block holds must stay
// as it was, on one core or, for a large block, on two.
#include "platform/system/HugePages.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

TEST(PrefaultTest, LeavesTheContentsAsTheyWere) {
    for (std::size_t bytes : {std::size_t(1) << 20, std::size_t(40) << 20}) {
        std::vector<std::uint8_t> block(bytes);
        for (std::size_t i = 0; i < bytes; ++i) block[i] = std::uint8_t(i * 7 + (i >> 12));
        const std::vector<std::uint8_t> before = block;
        PrefaultForWriting(block.data(), block.size());
        EXPECT_TRUE(block == before) << bytes << " bytes";
    }
}

// Where the second thread cannot start (the memory for its stack refused), one core does it all.
TEST(PrefaultTest, DoesItAllOnOneCoreWithoutMemoryForAThread) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's own mappings fail under the limit before ours";
#endif
    const std::size_t bytes = std::size_t(40) << 20;
    std::vector<std::uint8_t> block(bytes);
    for (std::size_t i = 0; i < bytes; ++i) block[i] = std::uint8_t(i * 7 + (i >> 12));
    const std::vector<std::uint8_t> before = block;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The address space as large as it is now, and a megabyte: no room for a new thread's
        // stack. Stacks kept from ended threads are taken by threads that wait for ever.
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
        int never[2];
        if (pipe(never) != 0) _exit(2);
        try {
            for (;;) {
                std::thread([fd = never[0]] {
                    char byte;
                    (void)!read(fd, &byte, 1);
                }).detach();
            }
        } catch (const std::system_error&) {  // no more can start
        }
        try {
            PrefaultForWriting(block.data(), block.size());
        } catch (...) {
            _exit(3);
        }
        _exit(block == before ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the contents changed, 2: no limit could be set, 3: it threw";
}
