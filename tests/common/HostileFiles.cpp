/*
 * Assembles PNG byte sequences from PngFiles' chunks, with zlib driven directly where a stream
 * must be unusual. Small files come back as whole strings. Those with long zero runs come back as
 * pieces, their CRCs computed over zeros that are never stored in full.
 */
#include "tests/common/HostileFiles.h"

#include "tests/common/PngFiles.h"

#include <zlib.h>

using namespace PngFiles;

namespace HostileFiles {
namespace {

const std::string kRgb28323C("\x28\x32\x3C\xFF", 4);

// Each row is a filter byte and 64 pixels of four bytes, so the result has 64 * 257 = 16448 bytes.
std::string Rows64(const std::string& rgba) { return FilledRows(rgba, 64, 64); }

// Deflates `data` into `packed` with the given flush, as far as the stream takes it.
void Deflate(z_stream& stream, const std::string& data, int flush, std::string& packed) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    // A completely filled buffer may mean more output is pending, so deflate is called again until
    // it leaves room.
    do {
        char out[1 << 16];
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        deflate(&stream, flush);
        packed.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
}

// The last chunk takes what remains. The piece size must not be zero, or the loop would not
// advance.
std::string InIdatChunks(const std::string& stream, std::size_t piece) {
    std::string chunks;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        chunks += Chunk("IDAT", stream.substr(at, piece));
    return chunks;
}

std::string Repeated(const std::string& bytes, std::uint64_t times) {
    std::string all;
    all.reserve(bytes.size() * times);
    for (std::uint64_t i = 0; i < times; ++i) all += bytes;
    return all;
}

}  // namespace

const std::string& Picture64() {
    static const std::string picture = Filled(64, 64, kRgb28323C);
    return picture;
}

FilePieces ZeroChunks(const std::string& type, int count, std::uint64_t length) {
    // The CRC covers type and data but not the length field. The chunks are identical, so one
    // value serves them all.
    const std::uint32_t crc = CrcOfZeros(Crc(type), length);
    FilePieces pieces;
    for (int i = 0; i < count; ++i) {
        // Zeros follow a piece's bytes, so the CRC behind them needs a piece of its own.
        pieces.push_back({BigEndian(std::uint32_t(length)) + type, length});
        pieces.push_back({BigEndian(crc)});
    }
    return pieces;
}

FilePieces WithInserted(const std::string& picture, FilePieces inserted, bool afterHeader) {
    // The signature's 8 bytes and the IHDR chunk's 25 (length 4, type 4, data 13, CRC 4) make 33.
    // An empty IEND chunk takes 12.
    const std::size_t at = afterHeader ? 33 : picture.size() - 12;  // before IEND
    inserted.insert(inserted.begin(), {picture.substr(0, at)});
    inserted.push_back({picture.substr(at)});
    return inserted;
}

FilePieces Picture64WithZerosInItsIdat(std::uint64_t zeros) {
    // The type is joined on because the CRC covers it; the length field leaves its 4 bytes out
    // again.
    const std::string typeAndStream = "IDAT" + Compressed(Rows64(kRgb28323C));
    const std::uint32_t crc = CrcOfZeros(Crc(typeAndStream), zeros);
    return {{Signature() + Ihdr(64, 64) +
                 BigEndian(std::uint32_t(typeAndStream.size() - 4 + zeros)) + typeAndStream,
             zeros},
            {BigEndian(crc) + Iend()}};
}

std::string Picture64WithEmptyBlocks(std::uint64_t padding) {
    const std::string raw = Rows64(kRgb28323C);
    const std::string whole = Compressed(raw);
    // The Adler-32 covers the uncompressed bytes. Empty blocks add none, so the trailer of the
    // ordinary stream still fits.
    const std::string adler = whole.substr(whole.size() - 4);
    z_stream z{};
    deflateInit(&z, 9);
    std::string packed;
    Deflate(z, raw, Z_SYNC_FLUSH, packed);  // ends on a byte, with an empty stored block
    deflateEnd(&z);
    // Each stored block is a header byte, length 0 and its complement FFFF, which holds only from
    // a byte boundary. The division rounds down: a padding of 12 gives two blocks, 10 bytes.
    const std::string stream = packed + Repeated(std::string("\0\0\0\xFF\xFF", 5), padding / 5) +
                               std::string("\x03\x00", 2) +  // an empty final block, fixed codes
                               adler;
    return Signature() + Ihdr(64, 64) + InIdatChunks(stream, 256 << 10) + Iend();
}

std::string Picture64InflatingOn(std::uint64_t zeros) {
    z_stream z{};
    deflateInit(&z, 9);
    std::string packed;
    Deflate(z, Rows64(std::string("\x7F\x7F\x7F\xFF", 4)), Z_NO_FLUSH, packed);
    const std::string block(1 << 20, '\0');
    // Whole blocks of 1 MiB are fed, so the count rounds up: 1 zero asked for becomes 1048576.
    for (std::uint64_t done = 0; done < zeros; done += block.size())
        Deflate(z, block, Z_NO_FLUSH, packed);
    // No input is left; this writes the final block and the checksum over rows and zeros together.
    Deflate(z, {}, Z_FINISH, packed);
    deflateEnd(&z);
    return Signature() + Ihdr(64, 64) + InIdatChunks(packed, 1 << 16) + Iend();
}

std::string Animated() {
    // Frame control and fdAT chunks share one sequence, here 0, 1, 2. The first control precedes
    // IDAT, which makes the default image the first frame.
    auto frameControl = [](std::uint32_t sequence) {
        return Chunk("fcTL", BigEndian(sequence) + BigEndian(4) + BigEndian(4) + BigEndian(0) +
                                 BigEndian(0) +
                                 std::string("\0\x01\0\x01\0\0", 6));  // 1/1 s, no disposal
    };
    return Signature() + Ihdr(4, 4) + Chunk("acTL", BigEndian(2) + BigEndian(0)) + frameControl(0) +
           Chunk("IDAT", Compressed(FilledRows(std::string("\xFF\0\0\xFF", 4), 4, 4))) +
           frameControl(1) +
           Chunk("fdAT",
                 BigEndian(2) + Compressed(FilledRows(std::string("\0\xFF\0\xFF", 4), 4, 4))) +
           Iend();
}

// Ends after IHDR, so the caller appends the palette and whatever else follows.
std::string PaletteHeader() { return Signature() + Ihdr(4, 4, 3); }

std::string TwoColours() { return Chunk("PLTE", std::string("\xFF\0\0\0\0\xFF", 6)); }

std::string Bitmap() {
    auto littleEndian = [](std::uint32_t v, int bytes) {
        std::string le;
        for (int i = 0; i < bytes; ++i) le += char(v >> (8 * i));
        return le;
    };
    const std::uint32_t pixels = 8 * 8 * 3;  // rows of 24 bytes need no padding
    // The pixel data starts at 54, after a 14-byte file header and a 40-byte info header; with 192
    // bytes of pixels the file size is 246.
    return "BM" + littleEndian(54 + pixels, 4) + littleEndian(0, 4) + littleEndian(54, 4) +
           littleEndian(40, 4) + littleEndian(8, 4) + littleEndian(8, 4) + littleEndian(1, 2) +
           littleEndian(24, 2) + littleEndian(0, 4) + littleEndian(pixels, 4) +
           littleEndian(2835, 4) + littleEndian(2835, 4) + littleEndian(0, 4) + littleEndian(0, 4) +
           std::string(pixels, '\x80');
}

}  // namespace HostileFiles
