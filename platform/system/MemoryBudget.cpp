#include "MemoryBudget.h"

#include "platform/base/WindowLimits.h"

#include <algorithm>

namespace MemoryBudget {
namespace {

// Where the system tells nothing.
constexpr std::uint64_t kUnknownBudget = std::uint64_t(2) << 30;

std::uint64_t Less(std::uint64_t from, std::uint64_t amount) {
    return from > amount ? from - amount : 0;
}

}  // namespace

std::uint64_t ShownBytes(std::uint64_t width, std::uint64_t height) {
    const std::uint64_t side = WindowLimits::MaxWindowSide;
    return width * height * 4 + std::min(width, side) * std::min(height, side) * 4;
}

std::uint64_t Budget(const Memory& memory) {
    // Half the machine at most, a quarter for the picture and as much for its window, so that one
    // picture does not take a machine that has it all free; less where less is free now, or where
    // this process may map less.
    std::uint64_t budget = memory.physical ? *memory.physical / 2 : kUnknownBudget;
    if (memory.available) budget = std::min(budget, Less(*memory.available, kMemoryHeadroom));
    if (memory.groupRoom) budget = std::min(budget, Less(*memory.groupRoom, kMemoryHeadroom));
    if (memory.addressSpaceLimit) {
        const std::uint64_t unmapped = Less(*memory.addressSpaceLimit, memory.mapped);
        budget = std::min(budget, Less(unmapped, kAddressSpaceHeadroom));
    }
    return budget;
}

}  // namespace MemoryBudget
