#include "PngImageData.h"

#include "InflatingAhead.h"
#include "PngChunkFormat.h"
#include "PngUnfilter.h"
#include "Premultiply.h"
#include "platform/system/HugePages.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace PngDecoder {

namespace {

inline std::uint16_t Sample16(const std::uint8_t* p) { return std::uint16_t(p[0] << 8 | p[1]); }

// Writes one unfiltered scanline's pixels as RGBA8888, `step` bytes apart from `out` on.
void Emit(const ImageFormat& format, const std::uint8_t* in, std::uint32_t count, std::uint8_t* out,
          std::size_t step) {
    const std::uint16_t* key = format.key;
    const bool hasKey = format.hasKey;
    const auto each = [&](std::size_t inBytes, auto pixel) {
        for (std::uint32_t k = 0; k < count; ++k, in += inBytes, out += step) pixel(in, out);
    };
    const auto put = [](std::uint8_t* o, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a) {
        o[0] = r;
        o[1] = g;
        o[2] = b;
        o[3] = a;
    };
    if (format.bitDepth == 8) {
        switch (format.colorType) {
            case kTruecolorAlpha:
                if (step == 4) {
                    std::memcpy(out, in, std::size_t(count) * 4);
                    return;
                }
                return each(4,
                            [](const std::uint8_t* i, std::uint8_t* o) { std::memcpy(o, i, 4); });
            case kTruecolor: {
                // libspng compares the key's low bytes with the samples.
                const std::uint8_t r = std::uint8_t(key[0]), g = std::uint8_t(key[1]),
                                   b = std::uint8_t(key[2]);
                if (!hasKey) {
                    // Four bytes read for three: the row has slack past its end.
                    return each(3, [](const std::uint8_t* i, std::uint8_t* o) {
                        std::uint32_t pixel;
                        std::memcpy(&pixel, i, 4);
                        pixel |= std::endian::native == std::endian::little ? 0xFF000000u : 0xFFu;
                        std::memcpy(o, &pixel, 4);
                    });
                }
                return each(3, [&](const std::uint8_t* i, std::uint8_t* o) {
                    const bool clear = i[0] == r && i[1] == g && i[2] == b;
                    put(o, i[0], i[1], i[2], clear ? 0 : 255);
                });
            }
            case kIndexed:
                return each(1, [&](const std::uint8_t* i, std::uint8_t* o) {
                    std::memcpy(o, &format.palette[std::size_t(*i) * 4], 4);
                });
            case kGrey:
                // but the whole 16-bit grey key with an 8-bit grey sample.
                return each(1, [&](const std::uint8_t* i, std::uint8_t* o) {
                    put(o, *i, *i, *i, hasKey && key[0] == *i ? 0 : 255);
                });
            case kGreyAlpha:
                return each(2, [&](const std::uint8_t* i, std::uint8_t* o) {
                    put(o, i[0], i[0], i[0], i[1]);
                });
        }
        return;
    }
    switch (format.colorType) {
        case kTruecolorAlpha:
            return each(8, [&](const std::uint8_t* i, std::uint8_t* o) {
                put(o, RoundTo8Bits(Sample16(i)), RoundTo8Bits(Sample16(i + 2)),
                    RoundTo8Bits(Sample16(i + 4)), RoundTo8Bits(Sample16(i + 6)));
            });
        case kTruecolor:
            return each(6, [&](const std::uint8_t* i, std::uint8_t* o) {
                const std::uint16_t r = Sample16(i), g = Sample16(i + 2), b = Sample16(i + 4);
                const bool clear = hasKey && r == key[0] && g == key[1] && b == key[2];
                put(o, RoundTo8Bits(r), RoundTo8Bits(g), RoundTo8Bits(b), clear ? 0 : 255);
            });
        case kGrey:
            return each(2, [&](const std::uint8_t* i, std::uint8_t* o) {
                const std::uint16_t v = Sample16(i);
                const std::uint8_t grey = RoundTo8Bits(v);
                put(o, grey, grey, grey, hasKey && key[0] == v ? 0 : 255);
            });
        case kGreyAlpha:
            return each(4, [&](const std::uint8_t* i, std::uint8_t* o) {
                const std::uint8_t grey = RoundTo8Bits(Sample16(i));
                put(o, grey, grey, grey, RoundTo8Bits(Sample16(i + 2)));
            });
    }
}

}  // namespace

bool TakesImageData(std::uint8_t bitDepth, std::uint8_t colorType) {
    if (Channels(colorType) == 0) return false;
    return bitDepth == 8 || (bitDepth == 16 && colorType != kIndexed);
}

// The passes that have pixels, in the order their rows come in the stream.
std::vector<ImageDataDecoder::Pass> ImageDataDecoder::PassesOf(const ImageFormat& format) {
    if (!format.interlaced) return {{format.width, format.height, 0, 1, 0, 1}};
    const auto count = [](std::uint32_t size, std::uint32_t first, std::uint32_t step) {
        return size > first ? (size - first + step - 1) / step : 0u;
    };
    std::vector<Pass> passes;
    for (int p = 0; p < 7; ++p) {
        const Pass pass{count(format.width, kAdam7FirstColumn[p], kAdam7ColumnStep[p]),
                        count(format.height, kAdam7FirstRow[p], kAdam7RowStep[p]),
                        kAdam7FirstColumn[p],
                        kAdam7ColumnStep[p],
                        kAdam7FirstRow[p],
                        kAdam7RowStep[p]};
        if (pass.width && pass.height) passes.push_back(pass);
    }
    return passes;
}

ImageDataDecoder::ImageDataDecoder(const ImageFormat& format, NextPiece next, Inflation inflation,
                                   std::function<void()> rowsInflated,
                                   [[maybe_unused]] std::uint64_t dataAtMost)
    : format_(format), rowsInflated_(std::move(rowsInflated)) {
    failed_ = !TakesImageData(format.bitDepth, format.colorType);
    if (failed_) return;
    bpp_ = std::size_t(Channels(format.colorType)) * format.bitDepth / 8;
    passes_ = PassesOf(format);
    std::size_t widest = 0;
    for (const Pass& pass : passes_) widest = std::max(widest, std::size_t(pass.width) * bpp_);
    toInflate_ = StreamBytes();
    previous_.resize(widest + kRowSlack);
    current_.resize(widest + kRowSlack);
    stream_ = std::make_unique<ImageDataStream>(std::move(next));
#if IMAGE_DATA_INFLATED_WHOLE
    // Rows decoded again are inflated as the first decoding inflated them, so that a stream only
    // libdeflate takes decodes again.
    if (toInflate_ <= kMostInflatedWhole) InflateWhole(dataAtMost);
    if (whole_) return;
#endif
    // The streamed rows' buffer, which rows inflated whole do without.
    room_ = std::max<std::size_t>(256 << 10, 2 * (widest + 1));
    buffer_.resize(room_ + kRowSlack);
    // A thread pays for itself beyond some megabytes of rows: fewer take less time than its start.
    constexpr std::uint64_t kRowBytesAhead = 2 << 20;
    if (inflation == Inflation::Ahead && toInflate_ >= kRowBytesAhead)
        ahead_ = InflatingAhead::Start(*stream_, toInflate_, rowsInflated_);
}

#if IMAGE_DATA_INFLATED_WHOLE
void ImageDataDecoder::InflateWhole(std::uint64_t dataAtMost) {
    std::unique_ptr<std::uint8_t[]> whole(new (std::nothrow) std::uint8_t[toInflate_ + kRowSlack]);
    if (!whole) return;
    // A stream longer than this is no ordinary one: deflate's fixed code takes 9 bits for a
    // literal, its blocks' headers a few bytes more.
    const auto rows = std::size_t(toInflate_);
    const auto mostInput =
        std::size_t(std::min<std::uint64_t>(rows + rows / 8 + (64 << 10), dataAtMost));
    const MappingAhead mapping(whole.get(), rows);
    if (stream_->InflateWhole({whole.get(), rows}, mostInput)) whole_ = std::move(whole);
}
#endif

long ImageDataDecoder::Inflate(std::uint8_t* out, std::size_t room) {
    return ahead_ ? ahead_->Take(out, room) : stream_->Inflate(out, room);
}

ImageDataDecoder::~ImageDataDecoder() = default;

// The next scanline, filter-type byte first, or null where the stream fails or ends first.
const std::uint8_t* ImageDataDecoder::NextScanline(std::size_t bytes) {
    if (whole_) {
        // The passes' scanlines add up to the rows inflated.
        wholeAt_ += bytes;
        return whole_.get() + wholeAt_ - bytes;
    }
    if (have_ - at_ < bytes) {
        std::memmove(buffer_.data(), buffer_.data() + at_, have_ - at_);
        have_ -= at_;
        at_ = 0;
        while (have_ < bytes) {
            // No more than the rows hold: what follows them is for Ends() to judge.
            const auto room = std::size_t(std::min<std::uint64_t>(room_ - have_, toInflate_));
            const long got = room ? Inflate(buffer_.data() + have_, room) : 0;
            if (got <= 0) return nullptr;
            have_ += std::size_t(got);
            toInflate_ -= std::uint64_t(got);
        }
    }
    at_ += bytes;
    return buffer_.data() + at_ - bytes;
}

bool ImageDataDecoder::Rows(std::uint32_t first, std::uint32_t last, const PixelRows& out) {
    while (!failed_ && pass_ < passes_.size()) {
        const Pass& pass = passes_[pass_];
        const std::uint32_t y = pass.firstRow + row_ * pass.rowStep;
        if (y > last && !format_.interlaced) return true;
        const std::size_t length = std::size_t(pass.width) * bpp_;
        if (row_ == 0) std::fill_n(previous_.begin(), length, 0);
        const std::uint8_t* line = NextScanline(length + 1);
        failed_ =
            !line || !Unfilter(line[0], line + 1, previous_.data(), current_.data(), length, bpp_);
        if (failed_) break;
        if (y >= first && y <= last) {
            std::uint8_t* row = out.Row(y - first);
            Emit(format_, current_.data(), pass.width, row + std::size_t(pass.firstColumn) * 4,
                 std::size_t(pass.columnStep) * 4);
            if (!format_.interlaced) FinishRows(out, y - first, y - first);
        }
        std::swap(previous_, current_);
        if (++row_ == pass.height) {
            ++pass_;
            row_ = 0;
        }
    }
    // An interlaced picture's rows are whole only after the last pass.
    if (!failed_ && format_.interlaced) FinishRows(out, 0, last - first);
    return !failed_;
}

bool ImageDataDecoder::Ends() {
    if (failed_ || pass_ != passes_.size() || have_ != at_) return false;
    if (ahead_) return ahead_->EndsAfterRows();
    if (rowsInflated_) rowsInflated_();
    return stream_->EndsHere();
}

std::uint64_t ImageDataDecoder::StreamBytes() const {
    std::uint64_t bytes = 0;
    for (const Pass& pass : passes_) bytes += std::uint64_t(pass.height) * (1 + pass.width * bpp_);
    return bytes;
}

bool DecodeImageData(const ImageFormat& format, const NextPiece& next, const PixelRows& image,
                     std::uint64_t dataAtMost) {
    // After the last row only the stream's end may follow, a few bytes as encoders write it.
    // More (empty blocks, say) is left to libspng, which stops at the last row.
    constexpr std::size_t kMostAfterRows = 64 << 10;
    std::optional<std::size_t> afterRows;
    // Both are used on the thread that inflates.
    ImageDataDecoder decoder(
        format,
        [&]() -> std::optional<std::span<const std::uint8_t>> {
            if (afterRows > kMostAfterRows) return std::nullopt;
            auto piece = next();
            if (piece && afterRows) *afterRows += piece->size();
            return piece;
        },
        Inflation::Ahead, [&afterRows] { afterRows = 0; }, dataAtMost);
    return decoder.Rows(0, format.height - 1, image) && decoder.Ends();
}

}  // namespace PngDecoder
