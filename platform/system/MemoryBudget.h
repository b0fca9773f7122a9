// How much memory a picture may take to be shown: its decoded pixels and the window's buffer
// together, against what this process may really have, not only what the machine holds.
#pragma once

#include <cstdint>
#include <optional>

namespace MemoryBudget {

// What the system tells of memory; nothing where it cannot tell or sets no bound.
struct Memory {
    std::optional<std::uint64_t> physical;           // the machine's memory
    std::optional<std::uint64_t> available;          // to be had without swapping
    std::optional<std::uint64_t> addressSpaceLimit;  // what the process may map in all
    std::uint64_t mapped = 0;                        // the process's address space in use
    std::optional<std::uint64_t> groupRoom{};        // what a container's or unit's limit leaves it
};

// Kept back from what is free, beside the two buffers: the rest of the way to the first paint
// maps more, nearly all of it the heaps glibc reserves for the toolkit's threads and their
// stacks, of which only a little is touched (the figures: bench/README.md, "Where a start's time
// goes"). What else the memory headroom keeps is left to the rest of the system.
constexpr std::uint64_t kAddressSpaceHeadroom = std::uint64_t(192) << 20;
constexpr std::uint64_t kMemoryHeadroom = std::uint64_t(64) << 20;

// What a picture of width x height takes shown: the decoded picture and a window buffer as large
// as the client area, each side cut to the window system's limit, 4 bytes a pixel each.
std::uint64_t ShownBytes(std::uint64_t width, std::uint64_t height);

// What the decoded picture and the window's buffer may take together: the smallest of half the
// machine, what is free less kMemoryHeadroom, what the process's control groups leave it less
// kMemoryHeadroom and what the process may still map less kAddressSpaceHeadroom; 2 GiB where
// nothing is known.
std::uint64_t Budget(const Memory& memory);

// This process's and this machine's values now.
Memory LiveMemory();

}  // namespace MemoryBudget
