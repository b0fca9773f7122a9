// What Linux tells of memory: sysconf, /proc, the process's limits and its control groups'.
#include "platform/system/MemoryBudget.h"

#include "ControlGroupMemory.h"

#include <sys/resource.h>
#include <unistd.h>
#include <fstream>
#include <string>

namespace MemoryBudget {
namespace {

// The fallback keeps the products in Physical and Mapped from becoming zero or huge when sysconf
// returns -1.
std::uint64_t PageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? std::uint64_t(size) : 4096;
}

std::optional<std::uint64_t> Physical() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    if (pages <= 0) return std::nullopt;
    return std::uint64_t(pages) * PageSize();
}

// Reads the first word of each line and skips the rest until the name matches: "MemAvailable: 2048
// kB" gives 2097152 bytes. Nothing where the file or that line is missing.
std::optional<std::uint64_t> Available() {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string name; meminfo >> name;) {
        std::uint64_t kiB = 0;
        if (name == "MemAvailable:" && meminfo >> kiB) return kiB * 1024;
        meminfo.ignore(256, '\n');
    }
    return std::nullopt;
}

// The soft limit, which is the one the kernel enforces.
std::optional<std::uint64_t> AddressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return std::uint64_t(limit.rlim_cur);
}

// Gives 0 if the file cannot be read.
std::uint64_t Mapped() {
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;  // the first field: the whole address space
    return pages * PageSize();
}

}  // namespace

Memory LiveMemory() {
    Memory memory{Physical(), Available(), AddressSpaceLimit()};
    // The mapped size matters only against an address space limit, so /proc/self/statm is not read
    // without one.
    if (memory.addressSpaceLimit) memory.mapped = Mapped();
    memory.groupRoom = ControlGroupRoom();
    return memory;
}

}  // namespace MemoryBudget
