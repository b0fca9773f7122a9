// Our check of an image data stream must take exactly the streams zlib takes (its checksum
// aside), whole or split into pieces anywhere. Streams from zlib's encoder in its three block
// kinds, and blocks written bit by bit where the rules bite: back references, symbols without
// meaning, and Huffman codes zlib refuses though another inflater would decode with them.
#include "platform/graphics/ZlibStreamCheck.h"
#include "tests/common/CaseName.h"
#include "tests/common/ZlibVerdict.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bits least significant first, as deflate packs them; Huffman codes most significant first.
class BitWriter {
public:
    BitWriter& Bits(unsigned value, unsigned count) {
        for (unsigned i = 0; i < count; ++i) Bit((value >> i) & 1);
        return *this;
    }
    BitWriter& Code(unsigned code, unsigned length) {
        for (unsigned i = length; i-- > 0;) Bit((code >> i) & 1);
        return *this;
    }
    // The stream: a zlib header, these bits, and a checksum of zeros.
    Bytes Zlib() const {
        Bytes stream = {0x78, 0x01};
        stream.insert(stream.end(), bytes_.begin(), bytes_.end());
        stream.insert(stream.end(), 4, 0);
        return stream;
    }

private:
    void Bit(unsigned bit) {
        if (used_ % 8 == 0) bytes_.push_back(0);
        bytes_.back() |= std::uint8_t(bit << (used_++ % 8));
    }
    Bytes bytes_;
    unsigned used_ = 0;
};

// A canonical Huffman code: each symbol's code, from the code lengths.
std::vector<unsigned> Codes(const std::vector<unsigned>& lengths) {
    std::vector<unsigned> codes(lengths.size());
    unsigned next = 0;
    for (unsigned length = 1; length <= 15; ++length) {
        for (std::size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s] == length) codes[s] = next++;
        next <<= 1;
    }
    return codes;
}

// A dynamic block's symbol codes, sent as code lengths in a code-length code that gives 4 bits
// to 0-12 and 5 bits to 13-18, then a function writing symbols in them.
struct DynamicCodes {
    std::vector<unsigned> literals;
    std::vector<unsigned> distances;
    std::vector<unsigned>
        lengthSymbols;  // what the header sends; by default the lengths as they are
};

void WriteHeader(BitWriter& out, const DynamicCodes& codes, bool last = true) {
    std::vector<unsigned> codeLengthLengths(19);
    for (unsigned s = 0; s < 19; ++s) codeLengthLengths[s] = s <= 12 ? 4 : 5;
    const auto codeLengthCodes = Codes(codeLengthLengths);
    out.Bits(last, 1).Bits(2, 2);
    out.Bits(unsigned(codes.literals.size()) - 257, 5)
        .Bits(unsigned(codes.distances.size()) - 1, 5);
    out.Bits(19 - 4, 4);
    const unsigned order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    for (unsigned s : order) out.Bits(codeLengthLengths[s], 3);
    std::vector<unsigned> sent = codes.lengthSymbols;
    if (sent.empty()) {
        sent = codes.literals;
        sent.insert(sent.end(), codes.distances.begin(), codes.distances.end());
    }
    for (unsigned symbol : sent) {
        out.Code(codeLengthCodes[symbol], codeLengthLengths[symbol]);
        if (symbol == 16) out.Bits(0, 2);  // repeat three times
    }
}

// Lengths of a symbol code: `given` symbol/length pairs, every other symbol unused.
std::vector<unsigned> Lengths(std::size_t symbols,
                              std::vector<std::pair<unsigned, unsigned>> given) {
    std::vector<unsigned> lengths(symbols);
    for (auto [symbol, length] : given) lengths[symbol] = length;
    return lengths;
}

// 'A' in one bit, the end of the block and a match of 3 in two each: complete.
const std::vector<unsigned> kThreeLiterals = Lengths(258, {{'A', 1}, {256, 2}, {257, 2}});

// A block of 'A', 'A', then a match of 3 at distance 1, in a code whose only distance is 1:
// a lone one-bit code, which zlib allows. `distanceCode` is the bit sent for the distance.
Bytes LoneDistanceCode(unsigned distanceCode) {
    BitWriter out;
    const DynamicCodes codes{kThreeLiterals, Lengths(1, {{0, 1}}), {}};
    WriteHeader(out, codes);
    const auto literal = Codes(codes.literals);
    out.Code(literal['A'], 1).Code(literal['A'], 1);
    out.Code(literal[257], 2).Code(distanceCode, 1);
    out.Code(literal[256], 2);
    return out.Zlib();
}

// The lengths of kThreeLiterals and one distance code as sent, the first three zeros sent as
// "repeat the previous length three times", which has nothing to repeat.
std::vector<unsigned> RepeatFirst() {
    std::vector<unsigned> sent = {16};
    sent.insert(sent.end(), kThreeLiterals.begin() + 3, kThreeLiterals.end());
    sent.push_back(1);
    return sent;
}

Bytes WithLiterals(std::vector<unsigned> literals, std::vector<unsigned> distances = {1},
                   std::vector<unsigned> sent = {}) {
    BitWriter out;
    const DynamicCodes codes{literals, distances, sent};
    WriteHeader(out, codes);
    const auto literal = Codes(literals);
    if (literals['A'] > 0) out.Code(literal['A'], literals['A']);
    out.Code(literal[256], literals[256]);
    return out.Zlib();
}

// A fixed-code block: literals 0-143 in 8 bits from 0x30, 256-279 in 7 bits from 0,
// 280-287 in 8 bits from 0xc0; distances in 5 bits.
BitWriter& FixedSymbol(BitWriter& out, unsigned symbol) {
    if (symbol < 144) return out.Code(0x30 + symbol, 8);
    if (symbol >= 256 && symbol < 280) return out.Code(symbol - 256, 7);
    return out.Code(0xc0 + symbol - 280, 8);
}

// 'a', then a match of 3 at `distance` (a code without extra bits), then `lengthSymbol` if
// given, then the end.
Bytes Fixed(unsigned distanceCode, unsigned lengthSymbol = 0) {
    BitWriter out;
    out.Bits(1, 1).Bits(1, 2);
    FixedSymbol(out, 'a');
    FixedSymbol(out, 257).Code(distanceCode, 5);
    if (lengthSymbol > 0) FixedSymbol(out, lengthSymbol);
    FixedSymbol(out, 256);
    return out.Zlib();
}

Bytes Text() {
    Bytes text;
    std::uint32_t seed = 7;
    for (int i = 0; i < 6000; ++i) {
        seed = seed * 1103515245u + 12345u;
        text.push_back(std::uint8_t('a' + (seed >> 16) % 7));
    }
    return text;
}

// Byte i + 1 twice as frequent as byte i, 16 of them: their Huffman codes grow to 15 bits, past
// what one table look-up decodes.
Bytes Skewed() {
    Bytes bytes;
    for (unsigned i = 0; i < 16; ++i)
        bytes.insert(bytes.end(), std::size_t(1) << i, std::uint8_t(i));
    std::uint32_t seed = 11;
    for (std::size_t i = bytes.size() - 1; i > 0; --i) {
        seed = seed * 1103515245u + 12345u;
        std::swap(bytes[i], bytes[(seed >> 8) % (i + 1)]);
    }
    return bytes;
}

Bytes Deflated(int level, int strategy = Z_DEFAULT_STRATEGY, const Bytes& text = Text()) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy);
    Bytes packed(deflateBound(&z, uLong(text.size())));
    z.next_in = const_cast<Bytef*>(text.data());
    z.avail_in = uInt(text.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

Bytes Changed(Bytes bytes, const std::function<void(Bytes&)>& change) {
    change(bytes);
    return bytes;
}

struct Stream {
    const char* what;
    Bytes bytes;
    std::uint64_t inflatedSize;  // claimed by the picture's header
    bool wellFormed;
};

void PrintTo(const Stream& stream, std::ostream* out) { *out << stream.what; }

// The stream in pieces of `size` bytes with an empty piece after each.
std::vector<std::span<const std::uint8_t>> Pieces(const Bytes& bytes, std::size_t size) {
    std::vector<std::span<const std::uint8_t>> pieces;
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        pieces.emplace_back(bytes.data() + at, std::min(size, bytes.size() - at));
        pieces.emplace_back();
    }
    return pieces;
}

class ZlibStreamCheckTest : public testing::TestWithParam<Stream> {};

TEST_P(ZlibStreamCheckTest, TakesWhatZlibTakes) {
    const Stream& stream = GetParam();
    const auto zlib = ZlibInflatedSize(stream.bytes);
    ASSERT_EQ(zlib.has_value() && *zlib == stream.inflatedSize, stream.wellFormed)
        << "the case itself is not what zlib says";
    for (std::size_t size : {stream.bytes.size(), std::size_t(1), std::size_t(5)}) {
        SCOPED_TRACE("pieces of " + std::to_string(size) + " bytes");
        EXPECT_EQ(
            PngDecoder::ZlibStreamIsWellFormed(Pieces(stream.bytes, size), stream.inflatedSize),
            stream.wellFormed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ZlibStreamCheckTest,
    testing::Values(
        Stream{"dynamic blocks", Deflated(9), 6000, true},
        Stream{"fixed blocks", Deflated(9, Z_FIXED), 6000, true},
        Stream{"codes of up to 15 bits", Deflated(9, Z_HUFFMAN_ONLY, Skewed()), 65535, true},
        Stream{"stored blocks", Deflated(0), 6000, true},
        Stream{"a byte more claimed", Deflated(9), 6001, false},
        Stream{"a byte less claimed", Deflated(9), 5999, false},
        Stream{"cut short", Changed(Deflated(9), [](Bytes& b) { b.pop_back(); }), 6000, false},
        // Zeros read past the end must not go on decoding as symbols up to the size claimed.
        Stream{"cut inside a block, a vast size claimed",
               Changed(Deflated(9), [](Bytes& b) { b.resize(b.size() / 2); }),
               std::uint64_t(1) << 40, false},
        Stream{"a byte after it", Changed(Deflated(9), [](Bytes& b) { b.push_back(0); }), 6000,
               false},
        Stream{"a preset dictionary", Changed(Deflated(9), [](Bytes& b) { b[1] = 0xbb; }), 6000,
               false},
        Stream{"a header check wrong", Changed(Deflated(9), [](Bytes& b) { b[1] ^= 1; }), 6000,
               false},
        Stream{"a stored length wrong", Changed(Deflated(0), [](Bytes& b) { b[5] ^= 1; }), 6000,
               false},
        Stream{"block type 3", BitWriter().Bits(1, 1).Bits(3, 2).Bits(0, 13).Zlib(), 0, false},
        Stream{"a match one byte back", Fixed(0), 4, true},
        Stream{"a match before the start", Fixed(1), 4, false},
        Stream{"length symbol 286", Fixed(0, 286), 4, false},
        Stream{"distance code 30", Fixed(30), 4, false},
        Stream{"a lone one-bit distance code", LoneDistanceCode(0), 5, true},
        Stream{"the unused half of a lone code", LoneDistanceCode(1), 5, false},
        Stream{"an incomplete literal code", WithLiterals(Lengths(257, {{'A', 1}, {256, 2}})), 1,
               false},
        Stream{"an over-subscribed literal code",
               WithLiterals(Lengths(258, {{'A', 1}, {256, 1}, {257, 1}})), 1, false},
        Stream{"no distance codes and no match", WithLiterals(kThreeLiterals, {0}), 1, true},
        Stream{"no end of block code", WithLiterals(Lengths(257, {{'A', 1}, {65 + 1, 1}})), 1,
               false},
        Stream{"a repeat with nothing before it", WithLiterals(kThreeLiterals, {1}, RepeatFirst()),
               1, false},
        Stream{"287 literal codes", WithLiterals(Lengths(287, {{'A', 1}, {256, 2}, {257, 2}})), 1,
               false}),
    NameByWhat());

}  // namespace
