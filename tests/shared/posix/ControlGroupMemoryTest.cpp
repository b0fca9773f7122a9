// The room a container's or a service's memory limit leaves the process, read from control
// group files laid out as Linux lays them out, in both hierarchies, beneath a folder of the
// test's own.
#include "platform/system/posix/ControlGroupMemory.h"

#include "tests/common/CaseName.h"
#include "tests/shared/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

// Spelled as a 64-bit shift so that the table's sums, such as 1 * GiB + 900 * MiB, are worked out
// unsigned in 64 bits. GiB may use MiB because declarators in one declaration are initialised from
// left to right.
constexpr std::uint64_t MiB = std::uint64_t(1) << 20, GiB = MiB << 10;

// One row of the table: a set of files to lay out and the answer expected from them. A file that
// is not in the map does not exist for that case, which is how the rows show a group without a
// memory.stat or a parent without a limit.
struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // path beneath the root: contents
    // Empty means that nothing limits the process; 0 means that a limit holds and is used up. The
    // two must stay distinct.
    std::optional<std::uint64_t> room;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failure would print the row's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// The form the kernel gives its single-value files: decimal digits and a line end, so Bytes(1 *
// GiB) is "1073741824\n".
std::string Bytes(std::uint64_t bytes) { return std::to_string(bytes) + "\n"; }

// v1's "no limit": 2^63 less a 4 KiB page.
const std::string kUnlimitedV1 = "9223372036854771712\n";

// A line of /proc/self/cgroup is hierarchy, controllers and path, split by colons. In v2 the
// hierarchy is 0 and the controller list is empty. The path has to match the folder in
// kUnifiedGroup, or the limits would lie where the process is not.
const std::string kUnified = "0::/user.slice/app.service\n";
const std::string kUnifiedGroup = "sys/fs/cgroup/user.slice/app.service/";
// The second line is a named hierarchy without controllers, there to be passed over. Both lines
// end in a line end, so that kUnified can be appended for a system with both hierarchies.
const std::string kMemoryV1 = "5:memory:/docker/c0ffee\n1:name=systemd:/docker/c0ffee\n";
// v1 mounts controllers apart, so the group's path continues beneath a memory folder, not directly
// beneath sys/fs/cgroup.
const std::string kMemoryV1Group = "sys/fs/cgroup/memory/docker/c0ffee/";

// WithParamInterface rather than TestWithParam, since TemporaryFolder already derives from
// testing::Test and a second such base would be ambiguous. The fixture is built anew for each row,
// so no row sees another's files.
class ControlGroupMemoryTest : public TemporaryFolder, public testing::WithParamInterface<Case> {};

TEST_P(ControlGroupMemoryTest, TakesTheLeastRoomOfEveryLimit) {
    for (const auto& [path, contents] : GetParam().files) {
        // Write does not make folders, and its stream fails silently where the parent is absent:
        // the row would then run without its files. The paths must stay relative, as an absolute
        // one would replace folder_ when joined.
        std::filesystem::create_directories((folder_ / path).parent_path());
        Write(path, contents);
    }
    // The test's folder stands in for the root "/". Comparing optionals keeps an absent limit from
    // passing for a room of 0.
    EXPECT_EQ(MemoryBudget::ControlGroupRoom(folder_.string()), GetParam().room);
}

// Inactive file cache is taken off the usage: 1024 - (300 - 100) = 824 MiB, while active_file and
// anon stay counted. In v1 total_inactive_file is the line that counts, not inactive_file: 512 -
// (112 - 10) = 410 MiB. The parent row has 2048 - 1924 = 124 MiB though its own group says max.
// With both hierarchies, v1 leaves 500 MiB and v2 200, so 200 is expected. 100 - 101 MiB must give
// 0, not wrap round to a huge unsigned number.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlGroupMemoryTest,
    testing::Values(Case{"no control groups at all", {}, std::nullopt},
                    Case{"v2: the limit less what the group uses",
                         {{"proc/self/cgroup", kUnified},
                          {kUnifiedGroup + "memory.max", Bytes(1 * GiB)},
                          {kUnifiedGroup + "memory.current", Bytes(300 * MiB)}},
                         1 * GiB - 300 * MiB},
                    Case{"v2: inactive file cache is room",
                         {{"proc/self/cgroup", kUnified},
                          {kUnifiedGroup + "memory.max", Bytes(1 * GiB)},
                          {kUnifiedGroup + "memory.current", Bytes(300 * MiB)},
                          {kUnifiedGroup + "memory.stat",
                           "anon 200000000\nactive_file 1000\ninactive_file " +
                               std::to_string(100 * MiB) + "\n"}},
                         1 * GiB - 200 * MiB},
                    Case{"v2: max is no limit",
                         {{"proc/self/cgroup", kUnified},
                          {kUnifiedGroup + "memory.max", "max\n"},
                          {kUnifiedGroup + "memory.current", Bytes(300 * MiB)}},
                         std::nullopt},
                    Case{"v2: a parent's tighter limit holds",
                         {{"proc/self/cgroup", kUnified},
                          {kUnifiedGroup + "memory.max", "max\n"},
                          {kUnifiedGroup + "memory.current", Bytes(100 * MiB)},
                          {"sys/fs/cgroup/user.slice/memory.max", Bytes(2 * GiB)},
                          {"sys/fs/cgroup/user.slice/memory.current", Bytes(1 * GiB + 900 * MiB)}},
                         124 * MiB},
                    Case{"v2: a container's own group seen as the root",
                         {{"proc/self/cgroup", "0::/\n"},
                          {"sys/fs/cgroup/memory.max", Bytes(512 * MiB)},
                          {"sys/fs/cgroup/memory.current", Bytes(12 * MiB)}},
                         500 * MiB},
                    Case{"v2: a group over its limit leaves nothing",
                         {{"proc/self/cgroup", kUnified},
                          {kUnifiedGroup + "memory.max", Bytes(100 * MiB)},
                          {kUnifiedGroup + "memory.current", Bytes(101 * MiB)}},
                         0},
                    Case{"v1: the memory controller's limit less its usage",
                         {{"proc/self/cgroup", kMemoryV1},
                          {kMemoryV1Group + "memory.limit_in_bytes", Bytes(512 * MiB)},
                          {kMemoryV1Group + "memory.usage_in_bytes", Bytes(112 * MiB)},
                          {kMemoryV1Group + "memory.stat", "inactive_file 1\ntotal_inactive_file " +
                                                               std::to_string(10 * MiB) + "\n"}},
                         410 * MiB},
                    Case{"v1: unlimited is no limit",
                         {{"proc/self/cgroup", kMemoryV1},
                          {kMemoryV1Group + "memory.limit_in_bytes", kUnlimitedV1},
                          {kMemoryV1Group + "memory.usage_in_bytes", Bytes(112 * MiB)},
                          {"sys/fs/cgroup/memory/memory.limit_in_bytes", kUnlimitedV1}},
                         std::nullopt},
                    Case{"v1: memory mounted with other controllers",
                         {{"proc/self/cgroup", "3:cpu,memory:/batch\n"},
                          {"sys/fs/cgroup/memory/batch/memory.limit_in_bytes", Bytes(256 * MiB)},
                          {"sys/fs/cgroup/memory/batch/memory.usage_in_bytes", Bytes(56 * MiB)}},
                         200 * MiB},
                    Case{"v1 and v2 both limit: the least wins",
                         {{"proc/self/cgroup", kMemoryV1 + kUnified},
                          {kMemoryV1Group + "memory.limit_in_bytes", Bytes(512 * MiB)},
                          {kMemoryV1Group + "memory.usage_in_bytes", Bytes(12 * MiB)},
                          {kUnifiedGroup + "memory.max", Bytes(300 * MiB)},
                          {kUnifiedGroup + "memory.current", Bytes(100 * MiB)}},
                         200 * MiB},
                    Case{"a group named but not mounted: no limit",
                         {{"proc/self/cgroup", kMemoryV1 + kUnified}},
                         std::nullopt}),
    NameByWhat());

}  // namespace
