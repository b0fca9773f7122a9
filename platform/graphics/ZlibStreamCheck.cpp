#include "ZlibStreamCheck.h"

#include <array>
#include <bit>
#include <cstring>

namespace PngDecoder {
namespace {

static_assert(std::endian::native == std::endian::little, "bits are loaded 8 bytes at a time");

// The stream's bits, least significant first, across its pieces. Past the end it reads zeros
// and counts them, so a cut stream shows as bits consumed beyond the input.
class BitSource {
public:
    explicit BitSource(std::span<const std::span<const std::uint8_t>> pieces) : pieces_(pieces) {
        for (auto piece : pieces) total_ += piece.size();
        Enter(0);
    }

    // At least 56 bits buffered, enough for a length, a distance and their extra bits. The
    // bits above the count may hold the next bytes already; they are loaded again as they are.
    // False once the bits consumed have certainly gone past the end: zeros read there could
    // otherwise go on decoding as symbols for as long as the output allows.
    bool Refill() {
        if (end_ - at_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at_, 8);
            bits_ |= word << count_;
            at_ += (63 - count_) >> 3;
            count_ |= 56;
            return true;
        }
        while (count_ < 56) {
            while (at_ == end_ && next_ < pieces_.size()) Enter(next_);
            if (at_ == end_) {
                ++padding_;
            } else {
                bits_ |= std::uint64_t(*at_++) << count_;
            }
            count_ += 8;
        }
        return padding_ < 8;  // the buffer holds fewer than 8 bytes
    }

    std::uint64_t Peek() const { return bits_; }
    void Drop(unsigned n) {
        bits_ >>= n;
        count_ -= n;
    }
    unsigned Take(unsigned n) {
        const auto value = unsigned(bits_ & ((std::uint64_t(1) << n) - 1));
        Drop(n);
        return value;
    }
    void AlignToByte() { Drop(count_ % 8); }

    // Skips `n` bytes from a byte boundary.
    void SkipBytes(std::uint64_t n) {
        if (n * 8 <= count_) return Drop(unsigned(n * 8));
        n -= count_ / 8;
        bits_ = 0;
        count_ = 0;
        while (n > 0) {
            while (at_ == end_ && next_ < pieces_.size()) Enter(next_);
            if (at_ == end_) {
                padding_ += n;
                return;
            }
            const auto step = std::min<std::uint64_t>(n, std::uint64_t(end_ - at_));
            at_ += step;
            n -= step;
        }
    }

    bool Overrun() const { return Consumed() > total_ * 8; }
    bool AtEnd() const { return Consumed() == total_ * 8; }

private:
    void Enter(std::size_t piece) {
        if (piece > 0) before_ += pieces_[piece - 1].size();
        at_ = pieces_.empty() ? nullptr : pieces_[piece].data();
        end_ = pieces_.empty() ? nullptr : at_ + pieces_[piece].size();
        next_ = piece + 1;
    }
    std::uint64_t Consumed() const {
        const auto fetched = before_ + std::uint64_t(at_ - Start());
        return (fetched + padding_) * 8 - count_;
    }
    const std::uint8_t* Start() const {
        return pieces_.empty() ? nullptr : pieces_[next_ - 1].data();
    }

    std::span<const std::span<const std::uint8_t>> pieces_;
    std::size_t next_ = 0;
    const std::uint8_t* at_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint64_t before_ = 0;  // bytes of the pieces before the current one
    std::uint64_t total_ = 0;
    std::uint64_t padding_ = 0;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

constexpr unsigned kMaxCodeBits = 15;
constexpr unsigned kTableBits = 10;

// A canonical Huffman code. Codes of up to kTableBits bits decode in one look-up; longer ones,
// rare by their nature, bit by bit.
class HuffmanCode {
public:
    enum class Kind { kCodeLengths, kSymbols };

    // False where zlib refuses the code: over-subscribed, or incomplete unless it is a single
    // one-bit code of symbols. A symbol code of no codes at all builds; using it fails.
    bool Build(const std::uint8_t* lengths, unsigned symbols, Kind kind) {
        count_.fill(0);
        for (unsigned s = 0; s < symbols; ++s) ++count_[lengths[s]];
        count_[0] = 0;
        int left = 1;
        unsigned longest = 0;
        for (unsigned bits = 1; bits <= kMaxCodeBits; ++bits) {
            left = (left << 1) - count_[bits];
            if (left < 0) return false;
            if (count_[bits] > 0) longest = bits;
        }
        if (left > 0 && (kind == Kind::kCodeLengths || longest > 1)) return false;

        std::array<unsigned, kMaxCodeBits + 2> offset{};
        std::array<unsigned, kMaxCodeBits + 1> code{};
        for (unsigned bits = 1; bits <= kMaxCodeBits; ++bits) {
            offset[bits + 1] = offset[bits] + count_[bits];
            code[bits] = (code[bits - 1] + count_[bits - 1]) << 1;
        }
        table_.fill(kInvalid);
        for (unsigned s = 0; s < symbols; ++s) {
            const unsigned bits = lengths[s];
            if (bits == 0) continue;
            sorted_[offset[bits]++] = std::uint16_t(s);
            const unsigned reversed = Reversed(code[bits]++, bits);
            if (bits > kTableBits) {
                table_[reversed & (kTableSize - 1)] = kLong;
                continue;
            }
            for (unsigned i = reversed; i < kTableSize; i += 1u << bits)
                table_[i] = std::uint16_t(s << 4 | bits);
        }
        return true;
    }

    // The next symbol, its bits dropped; -1 for a pattern the code does not hold.
    int Decode(BitSource& in) const {
        const unsigned entry = table_[in.Peek() & (kTableSize - 1)];
        if (entry == kInvalid) return -1;
        if (entry == kLong) return DecodeLong(in);
        in.Drop(entry & 15);
        return int(entry >> 4);
    }

private:
    static constexpr unsigned kTableSize = 1u << kTableBits;
    static constexpr std::uint16_t kInvalid = 0;
    static constexpr std::uint16_t kLong = 0xffff;

    static unsigned Reversed(unsigned code, unsigned bits) {
        unsigned reversed = 0;
        for (unsigned i = 0; i < bits; ++i, code >>= 1) reversed = reversed << 1 | (code & 1);
        return reversed;
    }

    // Canonical codes of one length are consecutive: walk the lengths, one bit at a time.
    int DecodeLong(BitSource& in) const {
        std::uint64_t bits = in.Peek();
        int code = 0;
        int first = 0;
        int index = 0;
        for (unsigned length = 1; length <= kMaxCodeBits; ++length, bits >>= 1) {
            code |= int(bits & 1);
            const int count = count_[length];
            if (code - first < count) {
                in.Drop(length);
                return sorted_[std::size_t(index + code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

    std::array<std::uint16_t, kTableSize> table_;
    std::array<std::uint16_t, kMaxCodeBits + 1> count_;
    std::array<std::uint16_t, 288> sorted_;  // symbols by code length, then by value
};

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct FixedCodes {
    HuffmanCode literals;
    HuffmanCode distances;
    FixedCodes() {
        std::array<std::uint8_t, 288> lengths{};
        for (unsigned s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        literals.Build(lengths.data(), 288, HuffmanCode::Kind::kSymbols);
        lengths.fill(5);  // 30 and 31 have codes, but no meaning
        distances.Build(lengths.data(), 32, HuffmanCode::Kind::kSymbols);
    }
};

// A dynamic block's header: its two codes, sent as code lengths in a code of their own.
bool ReadCodes(BitSource& in, HuffmanCode& literals, HuffmanCode& distances) {
    in.Refill();
    const unsigned literalCount = in.Take(5) + 257;
    const unsigned distanceCount = in.Take(5) + 1;
    const unsigned lengthCodeCount = in.Take(4) + 4;
    if (literalCount > 286 || distanceCount > 30) return false;
    constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> lengthCodeLengths{};
    for (unsigned i = 0; i < lengthCodeCount; ++i) {
        in.Refill();
        lengthCodeLengths[kOrder[i]] = std::uint8_t(in.Take(3));
    }
    HuffmanCode lengthCode;
    if (!lengthCode.Build(lengthCodeLengths.data(), 19, HuffmanCode::Kind::kCodeLengths))
        return false;

    std::array<std::uint8_t, 286 + 30> lengths{};
    const unsigned all = literalCount + distanceCount;
    for (unsigned have = 0; have < all;) {
        in.Refill();
        const int symbol = lengthCode.Decode(in);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[have++] = std::uint8_t(symbol);
            continue;
        }
        std::uint8_t length = 0;
        unsigned repeat;
        if (symbol == 16) {
            if (have == 0) return false;
            length = lengths[have - 1];
            repeat = 3 + in.Take(2);
        } else {
            repeat = symbol == 17 ? 3 + in.Take(3) : 11 + in.Take(7);
        }
        if (have + repeat > all) return false;
        while (repeat-- > 0) lengths[have++] = length;
    }
    if (lengths[256] == 0) return false;  // no end of block
    return literals.Build(lengths.data(), literalCount, HuffmanCode::Kind::kSymbols) &&
           distances.Build(lengths.data() + literalCount, distanceCount,
                           HuffmanCode::Kind::kSymbols);
}

// A Huffman-coded block's symbols, up to its end; each byte they stand for is counted into
// `out`, which may not pass `bytes`.
bool ReadSymbols(BitSource& source, const HuffmanCode& literals, const HuffmanCode& distances,
                 std::uint64_t& out, std::uint64_t bytes) {
    // Worked on in locals, which stay in registers; through the references every symbol would
    // store the bit buffer and the count.
    BitSource in = source;
    std::uint64_t count = out;
    for (;;) {
        if (!in.Refill()) return false;
        int symbol = literals.Decode(in);
        if (symbol < 256) {
            if (symbol < 0 || ++count > bytes) return false;
            continue;
        }
        if (symbol == 256) break;
        symbol -= 257;
        if (symbol >= int(kLengthBase.size())) return false;
        const unsigned length =
            kLengthBase[std::size_t(symbol)] + in.Take(kLengthExtra[std::size_t(symbol)]);
        const int code = distances.Decode(in);
        if (code < 0 || code >= int(kDistanceBase.size())) return false;
        const unsigned distance =
            kDistanceBase[std::size_t(code)] + in.Take(kDistanceExtra[std::size_t(code)]);
        if (distance > count) return false;  // before the start of the stream
        count += length;
        if (count > bytes) return false;
    }
    source = in;
    out = count;
    return true;
}

bool ReadStored(BitSource& in, std::uint64_t& out, std::uint64_t bytes) {
    in.AlignToByte();
    in.Refill();
    const unsigned length = in.Take(16);
    if (in.Take(16) != (~length & 0xffff)) return false;
    out += length;
    if (out > bytes) return false;
    in.SkipBytes(length);
    return true;
}

bool HeaderIsSound(BitSource& in) {
    in.Refill();
    const unsigned method = in.Take(8);
    const unsigned flags = in.Take(8);
    const bool windowFits = (method & 0x0f) == 8 && (method >> 4) <= 7;
    return windowFits && (method << 8 | flags) % 31 == 0 && (flags & 0x20) == 0;
}

}  // namespace

std::optional<std::uint64_t> ZlibStreamSize(std::span<const std::span<const std::uint8_t>> pieces,
                                            std::uint64_t limit, std::stop_token stop) {
    static const FixedCodes fixed;
    BitSource in(pieces);
    if (!HeaderIsSound(in)) return std::nullopt;
    std::uint64_t out = 0;
    HuffmanCode literals;
    HuffmanCode distances;
    for (bool last = false; !last;) {
        // Each block takes at least ten bits, so a cut stream is caught within a block or two.
        if (stop.stop_requested() || in.Overrun()) return std::nullopt;
        in.Refill();
        last = in.Take(1) == 1;
        bool sound = false;
        switch (in.Take(2)) {
            case 0: sound = ReadStored(in, out, limit); break;
            case 1: sound = ReadSymbols(in, fixed.literals, fixed.distances, out, limit); break;
            case 2:
                sound = ReadCodes(in, literals, distances) &&
                        ReadSymbols(in, literals, distances, out, limit);
                break;
            default: break;
        }
        if (!sound) return std::nullopt;
    }
    in.AlignToByte();
    in.Refill();
    in.Take(32);  // the checksum, ISA-L's to verify
    return in.AtEnd() ? std::optional(out) : std::nullopt;
}

bool ZlibStreamIsWellFormed(std::span<const std::span<const std::uint8_t>> pieces,
                            std::uint64_t bytes, std::stop_token stop) {
    return ZlibStreamSize(pieces, bytes, stop) == bytes;
}

}  // namespace PngDecoder
