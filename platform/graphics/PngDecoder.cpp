#include "PngDecoder.h"

#include "platform/system/HugePages.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <spng.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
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

// The file as libspng reads it, each byte once, into `bytes`, which keeps them.
struct FileSource {
    std::FILE* file;
    QByteArray bytes;
    qsizetype served = 0;  // bytes handed to libspng; the rest were read ahead
};

// Reads like libspng's own file reader, fread of exactly `length` bytes.
int ReadFile(spng_ctx*, void* user, void* destination, std::size_t length) {
    FileSource& source = *static_cast<FileSource*>(user);
    const qsizetype buffered = source.bytes.size() - source.served;
    if (qsizetype(length) > buffered) {
        const std::size_t wanted = length - std::size_t(buffered);
        const qsizetype end = source.bytes.size();
        source.bytes.resize(end + qsizetype(wanted));
        const std::size_t read = std::fread(source.bytes.data() + end, 1, wanted, source.file);
        source.bytes.resize(end + qsizetype(read));
        if (read < wanted) return std::feof(source.file) ? SPNG_IO_EOF : SPNG_IO_ERROR;
    }
    std::memcpy(destination, source.bytes.constData() + source.served, length);
    source.served += qsizetype(length);
    return 0;
}

// Room for the rest of the file at once, on huge pages: growing the buffer as the decoder reads
// and faulting in its fresh pages one by one cost a tenth of a second for 25 MB. The room is
// only reserved, at most `most` bytes: pages are touched as the decoder reads, so a file that
// its header refuses costs nothing.
void Reserve(FileSource& source, std::uint64_t most) {
    struct stat status {};
    const long at = std::ftell(source.file);
    if (::fstat(::fileno(source.file), &status) != 0 || at < 0 || status.st_size <= at) return;
    const auto rest = std::min(std::uint64_t(status.st_size - at), most);
    source.bytes.reserve(source.bytes.size() + qsizetype(rest));
    AdviseHugePages(source.bytes.data(), std::size_t(source.bytes.capacity()));
}

// Tells a file that is no PNG from a PNG cut short before the decoder sees either.
void CheckSignature(FileSource& source, const QString& name) {
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    source.bytes.resize(sizeof signature);
    const std::size_t read = std::fread(source.bytes.data(), 1, sizeof signature, source.file);
    source.bytes.resize(qsizetype(read));
    if (read == 0 || std::memcmp(source.bytes.constData(), signature, read) != 0) {
        throw EInvalidGraphic(Messages::NotAPngPicture(name));
    }
    if (read < sizeof signature) Refuse(name, SPNG_EOF);
}

// The 8-bit value nearest to a 16-bit sample: v x 255 / 65535, rounded.
std::uint8_t RoundTo8Bits(std::uint16_t v) {
    return std::uint8_t((std::uint32_t(v) * 255 + 32767) / 65535);
}

// Where each Adam7 pass puts its pixels in a row; a picture without interlacing has one pass
// that fills the row.
constexpr std::uint32_t kPassFirstColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr std::uint32_t kPassColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};

}  // namespace

// A libspng context and how far it has decoded.
struct RowDecoder::Reader {
    std::unique_ptr<spng_ctx, ContextDeleter> context;
    QString name;
    spng_ihdr header{};
    bool started = false;
    bool ended = false;
    std::vector<std::uint16_t> samples;  // one row of 16-bit samples
    std::vector<std::uint8_t> passedOver;

    Reader(const QString& fileName, const Limits& limits)
        : context(spng_ctx_new(0)), name(fileName) {
        if (!context) throw std::bad_alloc();
        // A damaged CRC is an error for critical and ancillary chunks alike.
        Check(name, spng_set_crc_action(Context(), SPNG_CRC_ERROR, SPNG_CRC_ERROR));
        Check(name,
              spng_set_chunk_limits(Context(), limits.maxChunkBytes, limits.maxAncillaryBytes));
    }
    spng_ctx* Context() const { return context.get(); }
    void ReadHeader() { Check(name, spng_get_ihdr(Context(), &header)); }

    // Decodes on to the last row of `rows` and stores the rows from `first` on in it, as
    // RGBA8888; `rows` is as wide as the picture. Interlaced pictures go whole into one call.
    // libspng's 8-bit output of a 16-bit picture drops the low byte (0x00FF becomes 0, not 1),
    // so such pictures are read as 16-bit rows and rounded to the nearest 8-bit value here.
    void Decode(int first, QImage& rows) {
        const bool deep = header.bit_depth == 16;
        if (!started) {
            Check(name,
                  spng_decode_image(Context(), nullptr, 0, deep ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8,
                                    SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
            started = true;
            if (deep)
                samples.resize(std::size_t(header.width) * 4);
            else
                passedOver.resize(std::size_t(header.width) * 4);
        }
        const int last = first + rows.height() - 1;
        int error = ended ? SPNG_EOI : 0;
        while (error == 0) {
            spng_row_info row{};
            error = spng_get_row_info(Context(), &row);
            if (error != 0) break;
            const int y = int(row.row_num);
            if (y > last && !header.interlace_method) return;
            std::uint8_t* out = y >= first && y <= last ? rows.scanLine(y - first) : nullptr;
            if (deep) {
                error = spng_decode_row(Context(), samples.data(), samples.size() * 2);
                if (error != 0 && error != SPNG_EOI) break;
                if (!out) continue;
                const int pass = header.interlace_method ? row.pass : 6;
                for (std::size_t x = kPassFirstColumn[pass]; x < header.width;
                     x += kPassColumnStep[pass]) {
                    for (std::size_t c = 0; c < 4; ++c)
                        out[x * 4 + c] = RoundTo8Bits(samples[x * 4 + c]);
                }
            } else {
                error = spng_decode_row(Context(), out ? out : passedOver.data(),
                                        std::size_t(header.width) * 4);
            }
        }
        if (error != SPNG_EOI) Refuse(name, error);
        ended = true;
    }
};

std::uint64_t DefaultDecodedBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::uint64_t(1) << 30;
    return std::uint64_t(pages) * std::uint64_t(pageSize) / 4;
}

Loaded Load(std::FILE* file, const QString& name, const Limits& limits) {
    RowDecoder::Reader reader(name, limits);
    FileSource source{file, {}};
    CheckSignature(source, name);
    const std::uint64_t budget =
        limits.maxDecodedBytes ? limits.maxDecodedBytes : DefaultDecodedBudget();
    Reserve(source, budget);
    Check(name, spng_set_png_stream(reader.Context(), ReadFile, &source));
    reader.ReadHeader();
    const spng_ihdr& header = reader.header;
    // Judge the size from the header, before anything big is allocated.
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
    reader.Decode(0, image);
    // Reading on to IEND verifies the last image chunk's CRC and everything after it. libspng
    // takes the end of the file in place of IEND; a file cut short there is damaged all the same.
    Check(name, spng_decode_chunks(reader.Context()));
    if (std::feof(file)) Refuse(name, SPNG_EOF);
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    source.bytes.squeeze();
    return {std::move(image), std::move(source.bytes), header.interlace_method != 0};
}

QImage Decode(std::FILE* file, const QString& name, const Limits& limits) {
    return Load(file, name, limits).image;
}

RowDecoder::RowDecoder(const QByteArray& png, const QString& name)
    : png_(png), reader_(std::make_unique<Reader>(name, Limits{})) {
    Check(name,
          spng_set_png_buffer(reader_->Context(), png_.constData(), std::size_t(png_.size())));
    reader_->ReadHeader();
}

RowDecoder::~RowDecoder() = default;

QImage RowDecoder::Rows(int first, int last) {
    QImage rows(int(reader_->header.width), last - first + 1, QImage::Format_RGBA8888);
    if (rows.isNull()) throw std::bad_alloc();
    reader_->Decode(first, rows);
    rows.convertTo(QImage::Format_ARGB32_Premultiplied);
    return rows;
}

}  // namespace PngDecoder
