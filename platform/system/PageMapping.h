// What each system gives the page work in HugePages.h: its cores and how a stretch of pages is
// mapped ahead of a writer. Used by HugePages.cpp and the systems' own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace PageMapping {

// The cores this process may run on, which a CPU set or affinity may make fewer than the
// machine's; at least 1.
unsigned AllowedCores();

// One core for every 16 MiB, within the allowed cores and at most `most`: where clearing fresh
// pages is dear, as on a virtual machine whose host backs the guest's memory only as it is first
// touched, more cores clear a large block sooner, up to about four.
unsigned CoresFor(std::size_t bytes, unsigned most);

// Below this a second core is not worth its thread.
constexpr std::size_t kTwoCores = std::size_t(16) << 20;

// Whether this system can map pages ahead of a writer at all.
bool MapsAhead();

// Maps the pages of [from, to), a stretch of a block being written meanwhile, leaving their
// contents as the writer leaves them.
void MapAhead(std::uintptr_t from, std::uintptr_t to);

}  // namespace PageMapping
