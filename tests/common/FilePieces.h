// A file described in pieces, each some bytes followed by a run of zeros: a file of gigabytes
// whose zeros need not be held in memory, nor, written as holes, on disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FilePiece {
    std::string bytes;
    std::uint64_t zeros = 0;  // after the bytes
};
using FilePieces = std::vector<FilePiece>;
