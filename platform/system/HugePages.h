// Making the first writes to a fresh block of memory cheaper: huge pages for a large block where
// the kernel offers them on request (transparent huge pages in "madvise" mode, as Debian ships
// them), all pages mapped at once for a small one or for a buffer about to be written whole.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

// Call before the block is first written: a 64 MiB picture then costs 32 page faults instead of
// 16384. Does nothing where huge pages are not to be had; the block works the same either way.
void AdviseHugePages(void* block, std::size_t bytes);

// For a block below one huge page: maps all its pages in one call instead of a page fault at the
// first write to each, which counts where faults are dear, as on virtual machines. What it
// commits is bounded by the huge page's size. Does nothing where the kernel lacks
// MADV_POPULATE_WRITE (before Linux 5.14).
void PopulateSmallBlock(void* block, std::size_t bytes);

// Maps every page of the block in one call, writable, and writes to each page once, leaving the
// contents as they are, so that a window-sized buffer's page faults and first writes are not
// paid for in the first paint; a large block is done on two to four cores. Any size; the partial
// pages at the ends fault in as usual. Maps nothing before Linux 5.14. Nothing else may use the
// block meanwhile.
void PrefaultForWriting(const void* block, std::size_t bytes);

// Up to this size (a 4096 x 4096 window's), a window buffer is prefaulted whole and a picture is
// held whole while it is first drawn into it; beyond, memory counts more than the first paint's
// speed: the buffer's pages come as the paint draws, while the picture gives its own back.
constexpr std::size_t kHeldWholeMost = std::size_t(64) << 20;

// For fresh memory a file is about to be read into, whose contents may be lost: writes to each of
// its pages first. Wine checks a read's buffer by reading each page and writing it back, which
// maps the shared page of zeros and then copies it, with a flush of every core's TLB, per fresh
// page; a first write maps each page once. Does nothing on Linux, where a read into fresh memory
// faults each page in once by itself.
void ReadyForReadingInto(void* block, std::size_t bytes);

// Gives the whole pages inside the block back to the system; reading them afterwards gives
// zeros. For memory that will not be read again before it is freed.
void GiveBackPages(const void* block, std::size_t bytes);

// Maps a large block's pages on other cores while this one writes the block front to back, so
// that the kernel's clearing of fresh pages, dear on a virtual machine, is not paid for by the
// writer. The pages' contents stay as they are, so the block may be written meanwhile. Ends
// with the object, at once where the block was not mapped through. Does nothing for a block below
// 16 MiB, where no thread can be had, or before Linux 5.14.
class MappingAhead {
public:
    MappingAhead(const void* block, std::size_t bytes);
    MappingAhead(const MappingAhead&) = delete;
    MappingAhead& operator=(const MappingAhead&) = delete;

private:
    std::vector<std::jthread> mappers_;
};
