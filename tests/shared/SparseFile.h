// Files of gigabytes that take next to no room on disk.
#pragma once

#include "tests/common/FilePieces.h"

#include <filesystem>

// Writes the pieces one after another as a new file, its runs of zeros as holes; fails the test
// where the system refuses.
void WriteSparse(const std::filesystem::path& path, const FilePieces& pieces);
