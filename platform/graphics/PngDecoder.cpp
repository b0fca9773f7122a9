#include "PngDecoder.h"

#include "platform/system/HugePages.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <spng.h>
#include <unistd.h>
#include <cstring>
#include <memory>
#include <vector>

namespace PngDecoder {
namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

[[noreturn]] void Refuse(const QString& name, int error) {
    switch (error) {
        case SPNG_ESIGNATURE: throw EInvalidGraphic(Messages::NotAPngPicture(name));
        case SPNG_ECHUNK_LIMITS: throw EInvalidGraphic(Messages::PictureDataTooLarge(name));
        default: throw EInvalidGraphic(Messages::DamagedPicture(name, error));
    }
}

void Check(const QString& name, int error) {
    if (error != 0) Refuse(name, error);
}

// Tells a file that is no PNG from a PNG cut short before the decoder sees either.
void CheckSignature(std::FILE* file, const QString& name) {
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    char start[8];
    const std::size_t read = std::fread(start, 1, sizeof start, file);
    if (read == 0 || std::memcmp(start, signature, read) != 0) {
        throw EInvalidGraphic(Messages::NotAPngPicture(name));
    }
    if (read < sizeof start) Refuse(name, SPNG_EOF);
    std::fseek(file, -long(read), SEEK_CUR);
}

// The 8-bit value nearest to a 16-bit sample: v x 255 / 65535, rounded.
std::uint8_t RoundTo8Bits(std::uint16_t v) {
    return std::uint8_t((std::uint32_t(v) * 255 + 32767) / 65535);
}

// Where each Adam7 pass puts its pixels in a row; a picture without interlacing has one pass
// that fills the row.
constexpr std::uint32_t kPassFirstColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr std::uint32_t kPassColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};

// libspng's 8-bit output of a 16-bit picture drops the low byte (0x00FF becomes 0, not 1),
// so such pictures are read as 16-bit rows and rounded to the nearest 8-bit value here. One
// row of 16-bit samples is all the extra memory it takes.
void DecodeRounded(spng_ctx* ctx, const QString& name, const spng_ihdr& header, QImage& image) {
    Check(name, spng_decode_image(ctx, nullptr, 0, SPNG_FMT_RGBA16,
                                  SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
    std::vector<std::uint16_t> samples(std::size_t(header.width) * 4);
    int error = 0;
    do {
        spng_row_info row{};
        error = spng_get_row_info(ctx, &row);
        if (error != 0) break;
        error = spng_decode_row(ctx, samples.data(), samples.size() * sizeof samples[0]);
        if (error != 0 && error != SPNG_EOI) break;
        const int pass = header.interlace_method ? row.pass : 6;
        std::uint8_t* out = image.scanLine(int(row.row_num));
        for (std::size_t x = kPassFirstColumn[pass]; x < header.width; x += kPassColumnStep[pass]) {
            for (std::size_t c = 0; c < 4; ++c) out[x * 4 + c] = RoundTo8Bits(samples[x * 4 + c]);
        }
    } while (error == 0);
    if (error != SPNG_EOI) Refuse(name, error);
}

}  // namespace

std::uint64_t DefaultDecodedBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::uint64_t(1) << 30;
    return std::uint64_t(pages) * std::uint64_t(pageSize) / 4;
}

QImage Decode(std::FILE* file, const QString& name, const Limits& limits) {
    std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(0));
    if (!context) throw std::bad_alloc();
    spng_ctx* ctx = context.get();
    CheckSignature(file, name);
    // A damaged CRC is an error for critical and ancillary chunks alike.
    Check(name, spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR));
    Check(name, spng_set_chunk_limits(ctx, limits.maxChunkBytes, limits.maxAncillaryBytes));
    Check(name, spng_set_png_file(ctx, file));

    spng_ihdr header{};
    Check(name, spng_get_ihdr(ctx, &header));
    // Judge the size from the header, before anything big is allocated.
    const std::uint64_t budget =
        limits.maxDecodedBytes ? limits.maxDecodedBytes : DefaultDecodedBudget();
    const std::uint64_t bytes = std::uint64_t(header.width) * header.height * 4;
    QImage image;
    const bool fits = header.width <= limits.maxSide && header.height <= limits.maxSide;
    if (fits && bytes <= budget)
        image = QImage(int(header.width), int(header.height), QImage::Format_RGBA8888);
    if (image.isNull()) {
        throw EInvalidGraphic(Messages::PictureTooLarge(name, header.width, header.height));
    }
    AdviseHugePages(image.bits(), std::size_t(image.sizeInBytes()));
    PopulateSmallBlock(image.bits(), std::size_t(image.sizeInBytes()));
    if (header.bit_depth == 16) {
        DecodeRounded(ctx, name, header, image);
    } else {
        // Qt's rows of 32-bit pixels have no padding, so the picture is one block.
        Check(name, spng_decode_image(ctx, image.bits(), std::size_t(image.sizeInBytes()),
                                      SPNG_FMT_RGBA8, SPNG_DECODE_TRNS));
    }
    // Reading on to IEND verifies the last image chunk's CRC and everything after it. libspng
    // takes the end of the file in place of IEND; a file cut short there is damaged all the same.
    Check(name, spng_decode_chunks(ctx));
    if (std::feof(file)) Refuse(name, SPNG_EOF);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

}  // namespace PngDecoder
