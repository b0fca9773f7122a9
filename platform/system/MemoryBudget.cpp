#include "MemoryBudget.h"

#include "platform/x11/WindowLimits.h"

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <string>

namespace MemoryBudget {
namespace {

// Where the system tells nothing.
constexpr std::uint64_t kUnknownBudget = std::uint64_t(2) << 30;

std::uint64_t Less(std::uint64_t from, std::uint64_t amount) {
    return from > amount ? from - amount : 0;
}

std::uint64_t PageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? std::uint64_t(size) : 4096;
}

std::optional<std::uint64_t> Physical() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    if (pages <= 0) return std::nullopt;
    return std::uint64_t(pages) * PageSize();
}

std::optional<std::uint64_t> Available() {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string name; meminfo >> name;) {
        std::uint64_t kiB = 0;
        if (name == "MemAvailable:" && meminfo >> kiB) return kiB * 1024;
        meminfo.ignore(256, '\n');
    }
    return std::nullopt;
}

std::optional<std::uint64_t> AddressSpaceLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return std::uint64_t(limit.rlim_cur);
}

std::uint64_t Mapped() {
    std::uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;  // the first field: the whole address space
    return pages * PageSize();
}

}  // namespace

std::uint64_t ShownBytes(std::uint64_t width, std::uint64_t height) {
    const std::uint64_t side = X11::MaxWindowSide;
    return width * height * 4 + std::min(width, side) * std::min(height, side) * 4;
}

std::uint64_t Budget(const Memory& memory) {
    // Half the machine at most, a quarter for the picture and as much for its window, so that one
    // picture does not take a machine that has it all free; less where less is free now, or where
    // this process may map less.
    std::uint64_t budget = memory.physical ? *memory.physical / 2 : kUnknownBudget;
    if (memory.available) budget = std::min(budget, Less(*memory.available, kMemoryHeadroom));
    if (memory.addressSpaceLimit) {
        const std::uint64_t unmapped = Less(*memory.addressSpaceLimit, memory.mapped);
        budget = std::min(budget, Less(unmapped, kAddressSpaceHeadroom));
    }
    return budget;
}

Memory LiveMemory() {
    Memory memory{Physical(), Available(), AddressSpaceLimit()};
    if (memory.addressSpaceLimit) memory.mapped = Mapped();
    return memory;
}

}  // namespace MemoryBudget
