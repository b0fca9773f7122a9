// Builds PNG files chunk by chunk in plain bytes, for pictures no encoder would write: damaged,
// hostile or out of order. Without Qt, so that the tests on Windows build them too.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace PngFiles {

inline std::string BigEndian(std::uint32_t v) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char(v >> shift);
    return bytes;
}

inline std::string Signature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

inline std::uint32_t Crc(const std::string& bytes, std::uint32_t crc = 0) {
    return std::uint32_t(
        crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// A chunk: length, type, data, CRC.
inline std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return BigEndian(std::uint32_t(data.size())) + body + BigEndian(Crc(body));
}

// IHDR of 8-bit samples of the given colour type (6: RGBA, 3: palette), not interlaced.
inline std::string Ihdr(std::uint32_t width, std::uint32_t height, char colourType = 6) {
    std::string data = BigEndian(width) + BigEndian(height);
    data += char(8);
    data += colourType;
    data.append(3, '\0');
    return Chunk("IHDR", data);
}

// A PNG whose header claims the given size, with no image data behind it.
inline std::string HeaderOnly(std::uint32_t width, std::uint32_t height) {
    return Signature() + Ihdr(width, height);
}

inline std::string Compressed(const std::string& data, int level = 9) {
    uLongf size = compressBound(uLong(data.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), level);
    packed.resize(size);
    return packed;
}

// A zlib stream in IDAT chunks of `piece` bytes each.
inline std::string InChunks(const std::string& stream, std::size_t piece) {
    std::string chunks;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        chunks += Chunk("IDAT", stream.substr(at, piece));
    return chunks;
}

// `rows` rows of `pixels` copies of `pixel`, each after its filter byte (none).
inline std::string FilledRows(const std::string& pixel, std::uint32_t pixels, std::uint32_t rows) {
    std::string row(1, '\0');
    for (std::uint32_t x = 0; x < pixels; ++x) row += pixel;
    std::string raw;
    raw.reserve(row.size() * rows);
    for (std::uint32_t y = 0; y < rows; ++y) raw += row;
    return raw;
}

// The IDAT of a picture whose every row holds `bytesPerRow` bytes of `value`, unfiltered.
inline std::string FilledIdat(std::uint32_t bytesPerRow, std::uint32_t rows, char value) {
    return Chunk("IDAT", Compressed(FilledRows(std::string(1, value), bytesPerRow, rows)));
}

inline std::string Iend() { return Chunk("IEND", {}); }

// A valid RGBA picture of one colour, `rgba` its four samples.
inline std::string Filled(std::uint32_t width, std::uint32_t height, const std::string& rgba) {
    return Signature() + Ihdr(width, height) +
           Chunk("IDAT", Compressed(FilledRows(rgba, width, height))) + Iend();
}

// The CRC of `length` zero bytes following `crc`, from one 8 MiB block's: a chunk of a gigabyte
// of zeros gets its CRC without the gigabyte.
inline std::uint32_t CrcOfZeros(std::uint32_t crc, std::uint64_t length) {
    constexpr std::uint64_t kBlock = 8 << 20;
    static const uLong block = Crc(std::string(kBlock, '\0'));
    uLong sum = crc;
    for (; length >= kBlock; length -= kBlock) sum = crc32_combine(sum, block, kBlock);
    return Crc(std::string(length, '\0'), std::uint32_t(sum));
}

}  // namespace PngFiles
