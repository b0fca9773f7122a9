// What the memory controller of Linux's control groups leaves this process: containers
// (`docker --memory`) and systemd units (`MemoryMax=`) bound a group of processes below what the
// machine has, and past that bound the kernel ends a process without a word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace MemoryBudget {

// The least, over the process's own group and every group above it, of its limit less what the
// group uses now, in the unified hierarchy (cgroup v2: memory.max, memory.current) and the
// memory controller's own (v1: memory.limit_in_bytes, memory.usage_in_bytes) alike; nothing
// where no group sets a limit. The inactive file cache a group holds (memory.stat) counts as
// free, as the kernel reclaims it before it refuses memory. `root` is the file system's root:
// "/" but in tests, which lay out /proc/self/cgroup and /sys/fs/cgroup beneath a folder.
std::optional<std::uint64_t> ControlGroupRoom(const std::string& root = "/");

}  // namespace MemoryBudget
