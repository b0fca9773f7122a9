// The hostile test.png files a picture viewer meets: pictures with chunks and streams no
// encoder would write, some of them gigabytes long but sparse.
#pragma once

#include "tests/common/FilePieces.h"

#include <cstdint>
#include <string>

namespace HostileFiles {

// A valid 64 x 64 picture of #28323C.
const std::string& Picture64();
// `count` chunks of the type, each of `length` zero bytes with a right CRC.
FilePieces ZeroChunks(const std::string& type, int count, std::uint64_t length);
// `picture` with `inserted` after its header, or before its end chunk.
FilePieces WithInserted(const std::string& picture, FilePieces inserted, bool afterHeader);
// Picture64 whose only IDAT chunk goes on after the zlib stream with `zeros` zero bytes.
FilePieces Picture64WithZerosInItsIdat(std::uint64_t zeros);
// Picture64 whose zlib stream goes on after the rows with `padding` bytes of empty stored
// blocks before its end, in IDAT chunks of 256 KiB.
std::string Picture64WithEmptyBlocks(std::uint64_t padding);
// A valid 64 x 64 picture of #7F7F7F whose zlib stream goes on after the rows with `zeros`
// more bytes of zeros.
std::string Picture64InflatingOn(std::uint64_t zeros);
// An animated PNG: its default image red, the second frame green.
std::string Animated();
// A 4 x 4 palette picture's header and a two-colour palette, red first.
std::string PaletteHeader();
std::string TwoColours();
// An 8 x 8 Windows bitmap.
std::string Bitmap();

}  // namespace HostileFiles
