// The memory a picture may take to be shown: the decoded picture and the window's buffer
// together, against the smallest of what the machine holds, what is free and what the process may
// still map.
#include "platform/system/MemoryBudget.h"

#include "tests/common/CaseName.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

using MemoryBudget::Budget;
using MemoryBudget::kAddressSpaceHeadroom;
using MemoryBudget::kMemoryHeadroom;
using MemoryBudget::Memory;
using MemoryBudget::ShownBytes;

namespace {

// KiB is needed beside the others because the address-space limits below and /proc/self/status
// both count in it.
constexpr std::uint64_t KiB = 1024, MiB = KiB << 10, GiB = MiB << 10;

// A 24 GiB machine with most of it free, as the window tests run on.
constexpr std::uint64_t kPhysical = 24 * GiB, kFree = 22 * GiB;
// What the program has mapped when it judges test.png.
constexpr std::uint64_t kMappedAtStart = 250 * MiB;

// The sides are in pixels, the expected size in bytes.
struct ShownCase {
    const char* what;
    std::uint64_t width, height, expected;
};
// Has to stay in the namespace of ShownCase for GoogleTest to find it when it prints a failing
// row.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }

class ShownBytesTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownBytesTest, CountsThePictureAndItsWindow) {
    EXPECT_EQ(ShownBytes(GetParam().width, GetParam().height), GetParam().expected);
}

// Both the picture and the window take 4 bytes a pixel, but the window's sides stop at 32767. At
// 40000 x 10 that is 1,600,000 bytes for the picture and 1,310,680 for the window. In the last row
// the cast is needed: 32767 * 32767 * 4 is 4,294,705,156, more than an int holds.
INSTANTIATE_TEST_SUITE_P(
    Table, ShownBytesTest,
    testing::Values(ShownCase{"one pixel", 1, 1, 2 * 4},
                    ShownCase{"4096 x 4096", 4096, 4096, 128 * MiB},
                    ShownCase{"as wide as a window can be", 32767, 10, 2 * 32767 * 10 * 4},
                    ShownCase{"wider than any window", 40000, 10, 40000 * 10 * 4 + 32767 * 10 * 4},
                    ShownCase{"larger than any window both ways", 1'000'000, 1'000'000,
                              4'000'000'000'000 + std::uint64_t(32767) * 32767 * 4}),
    NameByWhat());

struct BudgetCase {
    const char* what;
    // The rows fill this by position: physical memory, memory available, address-space limit,
    // bytes mapped, and the room a container's limit leaves. An empty pair of braces leaves a
    // value unknown or unlimited, which is not the same as 0.
    Memory memory;
    std::uint64_t expected;
};
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.what; }

class BudgetTest : public testing::TestWithParam<BudgetCase> {};

// Each row makes a different bound the smallest, so a bound left out of the comparison shows up as
// too large a budget.
TEST_P(BudgetTest, TakesTheSmallestBound) {
    EXPECT_EQ(Budget(GetParam().memory), GetParam().expected);
}

// With 600000 KiB allowed and 250 MiB (256000 KiB) mapped, 344000 KiB are left before the headroom
// comes off. Where 200 MiB are allowed and 250 mapped, or 32 MiB are free, a plain unsigned
// subtraction would wrap round to a huge budget; 0 is expected. The last row is one byte short of
// the headroom, the edge of that rule.
INSTANTIATE_TEST_SUITE_P(
    Table, BudgetTest,
    testing::Values(
        BudgetCase{"nothing known", {}, 2 * GiB},
        BudgetCase{"the machine alone: half of it", {8 * GiB, {}, {}, 0}, 4 * GiB},
        BudgetCase{"an idle machine: still half of it", {8 * GiB, 8 * GiB - 1, {}, 0}, 4 * GiB},
        BudgetCase{"a busy machine: what is free, less the headroom",
                   {8 * GiB, 1 * GiB, {}, 0},
                   1 * GiB - kMemoryHeadroom},
        BudgetCase{"less free than the headroom: nothing", {8 * GiB, 32 * MiB, {}, 0}, 0},
        BudgetCase{"an address-space limit: what is left of it, less the headroom",
                   {kPhysical, kFree, 600000 * KiB, kMappedAtStart},
                   600000 * KiB - kMappedAtStart - kAddressSpaceHeadroom},
        BudgetCase{
            "a limit already used up: nothing", {kPhysical, kFree, 200 * MiB, kMappedAtStart}, 0},
        BudgetCase{"a limit above all that is free: what is free decides",
                   {kPhysical, 1 * GiB, 64 * GiB, kMappedAtStart},
                   1 * GiB - kMemoryHeadroom},
        BudgetCase{"a container's limit: what it leaves, less the headroom",
                   {kPhysical, kFree, {}, 0, 1 * GiB},
                   1 * GiB - kMemoryHeadroom},
        BudgetCase{"a container's limit above what is free: what is free decides",
                   {kPhysical, 2 * GiB, {}, 0, 16 * GiB},
                   2 * GiB - kMemoryHeadroom},
        BudgetCase{"a limit whose rest is below the headroom: nothing",
                   {kPhysical, kFree, kMappedAtStart + kAddressSpaceHeadroom - 1, kMappedAtStart},
                   0}),
    NameByWhat());

// The pictures the window tests show under limits of the program's own.
struct FitCase {
    const char* what;
    // Both width and height: the pictures here are square.
    std::uint64_t side;
    Memory memory;
    bool fits;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class FitTest : public testing::TestWithParam<FitCase> {};

// Joins the two functions tested apart above. A picture that takes exactly the budget still fits.
TEST_P(FitTest, JudgesThePictureWithItsWindow) {
    const FitCase& c = GetParam();
    EXPECT_EQ(ShownBytes(c.side, c.side) <= Budget(c.memory), c.fits);
}

// Shown, 4096 x 4096 takes 128 MiB (131072 KiB) and 8192 x 8192 takes 512 MiB (524288 KiB). Under
// 800000 KiB, 544000 are left after what is mapped, so only the headroom makes the large picture
// fail. The rows therefore hold only while kAddressSpaceHeadroom is above 19712 KiB and at most
// 212928 KiB (344000 - 131072); changing it beyond that changes the answers. The 768 MiB machine
// fails by its half, 384 MiB.
INSTANTIATE_TEST_SUITE_P(
    Table, FitTest,
    testing::Values(
        FitCase{"4096 x 4096 on the machine", 4096, {kPhysical, kFree, {}, 0}, true},
        FitCase{"8192 x 8192 on the machine", 8192, {kPhysical, kFree, {}, 0}, true},
        FitCase{"4096 x 4096 under 400000 KiB",
                4096,
                {kPhysical, kFree, 400000 * KiB, kMappedAtStart},
                false},
        FitCase{"4096 x 4096 under 600000 KiB",
                4096,
                {kPhysical, kFree, 600000 * KiB, kMappedAtStart},
                true},
        FitCase{"8192 x 8192 under 600000 KiB",
                8192,
                {kPhysical, kFree, 600000 * KiB, kMappedAtStart},
                false},
        // The decoded picture alone would fit the rest of the limit: the window's buffer would not.
        FitCase{"8192 x 8192 under 800000 KiB",
                8192,
                {kPhysical, kFree, 800000 * KiB, kMappedAtStart},
                false},
        FitCase{"8192 x 8192 under 1000000 KiB",
                8192,
                {kPhysical, kFree, 1000000 * KiB, kMappedAtStart},
                true},
        FitCase{"8192 x 8192 with 500 MiB free", 8192, {kPhysical, 500 * MiB, {}, 0}, false},
        FitCase{"8192 x 8192 on a 768 MiB machine", 8192, {768 * MiB, 700 * MiB, {}, 0}, false}),
    NameByWhat());

// The field is given with its colon, so that a longer name with the same beginning does not match.
// The number may follow after blanks, which stoull skips, and it stops at the unit.
std::uint64_t StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::string(field).size()));
    }
    // A field that is not found fails the caller's upper bound, as nothing is less than 0, so it
    // cannot pass unnoticed.
    return 0;
}

// Reads the real system twice, first under the limit the test was started with and then under one
// it sets, since a process without a limit would leave that reading untested.
TEST(LiveMemoryTest, ReadsThisProcessAndMachine) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    const Memory now = MemoryBudget::LiveMemory();
    ASSERT_TRUE(now.physical.has_value());
    EXPECT_EQ(*now.physical, std::uint64_t(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE));
    // An assertion, not an expectation: the next lines dereference the value.
    ASSERT_TRUE(now.available.has_value());
    EXPECT_GT(*now.available, 0u);
    EXPECT_LE(*now.available, *now.physical);
    // Checked only where the test itself runs without a limit, as a shell or a build system may
    // have set one.
    if (saved.rlim_cur == RLIM_INFINITY) {
        EXPECT_FALSE(now.addressSpaceLimit.has_value());
    }

    // A soft limit far above anything this process maps, sanitizers' shadow memory included,
    // lifted again at once.
    rlimit limit = saved;
    // A soft limit above the hard one is refused, hence the smaller of the two. Where the hard
    // limit is infinite, the largest rlim_t, this gives 2^62, which is finite and so has to be
    // reported.
    limit.rlim_cur = std::min<rlim_t>(saved.rlim_max, rlim_t(1) << 62);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
    const Memory limited = MemoryBudget::LiveMemory();
    // Restored before anything is checked, so that a failing check cannot leave the limit in place
    // for later tests in this process.
    ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    EXPECT_EQ(limited.addressSpaceLimit, std::optional<std::uint64_t>(limit.rlim_cur));
    // In bytes, as the kernel's own count in KiB says, not in pages.
    const std::uint64_t vmSize = StatusKiB("VmSize:") * KiB;
    // The mapping may grow or shrink between the two readings, so a factor of two is allowed
    // either way. With 10240 KiB mapped, 10485760 bytes pass, while 2560, the count in pages of 4
    // KiB, falls far below the lower bound.
    EXPECT_GT(limited.mapped, vmSize / 2);
    EXPECT_LT(limited.mapped, vmSize * 2);
}

}  // namespace
