#include "ControlGroupMemory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace MemoryBudget {
namespace {

// Limits from here up mean none: v1 writes its "unlimited" as 2^63 less a page.
constexpr std::uint64_t kNoLimit = std::uint64_t(1) << 62;

// The files one hierarchy names a group's limit, usage and statistics by, and its inactive file
// cache's name in the statistics.
struct Hierarchy {
    const char* limit;
    const char* usage;
    const char* inactiveFile;
};
constexpr Hierarchy kUnified{"memory.max", "memory.current", "inactive_file"};
constexpr Hierarchy kMemoryController{"memory.limit_in_bytes", "memory.usage_in_bytes",
                                      "total_inactive_file"};

// A file's one number; nothing where it is missing, says "max" or holds no number.
std::optional<std::uint64_t> Number(const std::string& path) {
    std::ifstream file(path);
    std::uint64_t value = 0;
    if (!(file >> value)) return std::nullopt;
    return value;
}

std::uint64_t StatValue(const std::string& path, const std::string& name) {
    std::ifstream file(path);
    std::string key;
    std::uint64_t value = 0;
    while (file >> key >> value) {
        if (key == name) return value;
    }
    return 0;
}

// What the group in `folder` still lets its processes take, where it sets a limit.
std::optional<std::uint64_t> GroupRoom(const std::string& folder, const Hierarchy& files) {
    const auto limit = Number(folder + "/" + files.limit);
    if (!limit || *limit >= kNoLimit) return std::nullopt;
    const std::uint64_t usage = Number(folder + "/" + files.usage).value_or(0);
    const std::uint64_t reclaimable =
        std::min(usage, StatValue(folder + "/memory.stat", files.inactiveFile));
    const std::uint64_t used = usage - reclaimable;
    return *limit > used ? *limit - used : 0;
}

// The least room of the group at `path` below `mount` and of the groups above it.
std::optional<std::uint64_t> LeastRoom(const std::string& mount, std::string path,
                                       const Hierarchy& files) {
    std::optional<std::uint64_t> least;
    for (;;) {
        const auto room = GroupRoom(mount + path, files);
        if (room) least = std::min(least.value_or(*room), *room);
        if (path.empty() || path == "/") return least;
        path.erase(path.find_last_of('/'));
    }
}

}  // namespace

std::optional<std::uint64_t> ControlGroupRoom(const std::string& root) {
    const std::string base = root == "/" ? "" : root;
    std::ifstream groups(base + "/proc/self/cgroup");
    std::optional<std::uint64_t> least;
    const auto take = [&least](std::optional<std::uint64_t> room) {
        if (room) least = std::min(least.value_or(*room), *room);
    };
    // Each line: hierarchy ID, the controllers it holds (none for the unified one), the path.
    for (std::string line; std::getline(groups, line);) {
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            take(LeastRoom(base + "/sys/fs/cgroup", path, kUnified));
            continue;
        }
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');) {
            if (name == "memory")
                take(LeastRoom(base + "/sys/fs/cgroup/memory", path, kMemoryController));
        }
    }
    return least;
}

}  // namespace MemoryBudget
