// The table of hostile test.png files, each loaded as the program loads it: opened as a
// TFileStream and decoded by PngDecoder::Load. Its rows lie in HostilePictureTest.cpp, and
// those only one system can make in posix/ or windows/.
#pragma once

#include "tests/shared/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

struct HostileRow {
    const char* what;
    std::function<void(const std::filesystem::path& path)> make;  // makes test.png, or not
    // "shown WIDTHxHEIGHT #AARRGGBB" with the first pixel, or "refused" and the exception.
    const char* expected;
};

inline void PrintTo(const HostileRow& row, std::ostream* os) { *os << row.what; }

class HostilePictureTest : public TemporaryFolder,
                           public testing::WithParamInterface<HostileRow> {};
