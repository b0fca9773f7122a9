#include "PngDecoder.h"

#include "PngImageData.h"
#include "platform/system/HugePages.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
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
                // A picture without interlacing fills its rows as the last pass does.
                const int pass = header.interlace_method ? row.pass : 6;
                for (std::size_t x = kAdam7FirstColumn[pass]; x < header.width;
                     x += kAdam7ColumnStep[pass]) {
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

namespace {

// Decodes the picture whole with libspng, reading `source` from its first byte again.
void DecodeWithLibspng(FileSource& source, const QString& name, const Limits& limits,
                       QImage& image) {
    source.served = 0;
    std::clearerr(source.file);
    RowDecoder::Reader reader(name, limits);
    Check(name, spng_set_png_stream(reader.Context(), ReadFile, &source));
    reader.ReadHeader();
    reader.Decode(0, image);
    // Reading on to IEND verifies the last image chunk's CRC and everything after it. libspng
    // takes the end of the file in place of IEND; a file cut short there is damaged all the same.
    Check(name, spng_decode_chunks(reader.Context()));
    if (std::feof(source.file)) Refuse(name, SPNG_EOF);
}

std::uint32_t ReadU32(const char* p) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

void WriteU32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char(v >> (24 - 8 * i));
}

// Reads on until `source` holds its first `end` bytes, a megabyte at a time so that a length
// the file does not have allocates nothing. False where the file ends first.
bool ReadAhead(FileSource& source, qsizetype end) {
    constexpr qsizetype kStep = 1 << 20;
    while (source.bytes.size() < end) {
        const qsizetype at = source.bytes.size();
        const qsizetype wanted = std::min(end - at, kStep);
        source.bytes.resize(at + wanted);
        const std::size_t read =
            std::fread(source.bytes.data() + at, 1, std::size_t(wanted), source.file);
        source.bytes.resize(at + qsizetype(read));
        if (qsizetype(read) < wanted) return false;
    }
    return true;
}

// The chunks before the image data, then the file from `rest.served` on.
struct SplicedSource {
    QByteArray head;
    qsizetype served = 0;
    FileSource* rest;
};

int ReadSpliced(spng_ctx* context, void* user, void* destination, std::size_t length) {
    SplicedSource& source = *static_cast<SplicedSource*>(user);
    const std::size_t fromHead = std::min(length, std::size_t(source.head.size() - source.served));
    std::memcpy(destination, source.head.constData() + source.served, fromHead);
    source.served += qsizetype(fromHead);
    if (fromHead == length) return 0;
    return ReadFile(context, source.rest, static_cast<char*>(destination) + fromHead,
                    length - fromHead);
}

// Has libspng check the chunks after the image data as a whole decode would, and the chunks
// before it again: it reads those, the header made that of a 1 x 1 picture, then image data of
// that picture's one row, then the file from `afterData`, the first chunk after the image data.
bool RestIsSound(FileSource& source, qsizetype firstData, qsizetype afterData,
                 const spng_ihdr& header, const QString& name, const Limits& limits) {
    SplicedSource spliced{source.bytes.left(firstData), 0, &source};
    QByteArray& head = spliced.head;
    // IHDR is the first chunk: its fields from byte 16, its CRC at 29.
    WriteU32(head.data() + 16, 1);
    WriteU32(head.data() + 20, 1);
    head[28] = 0;  // not interlaced
    WriteU32(head.data() + 29,
             crc32_gzip_refl(0, reinterpret_cast<const std::uint8_t*>(head.constData() + 12), 17));
    // One row of zeros, filter type 0, in a zlib stream of one stored block.
    const int row = 1 + (Channels(header.color_type) * header.bit_depth + 7) / 8;
    QByteArray chunk(12 + 2 + 5 + row + 4, '\0');
    char* p = chunk.data();
    WriteU32(p, std::uint32_t(chunk.size() - 12));
    std::memcpy(p + 4, "IDAT", 4);
    p[8] = char(0x78);
    p[9] = char(0x01);
    p[10] = 1;  // the final block, stored
    p[11] = char(row);
    p[13] = char(~row);
    p[14] = char(0xFF);
    WriteU32(p + 15 + row, isal_adler32(1, reinterpret_cast<const std::uint8_t*>(p + 15), row));
    WriteU32(p + chunk.size() - 4,
             crc32_gzip_refl(0, reinterpret_cast<const std::uint8_t*>(p + 4), chunk.size() - 8));
    head += chunk;

    source.served = afterData;
    RowDecoder::Reader reader(name, limits);
    std::uint8_t pixel[4];
    return spng_set_png_stream(reader.Context(), ReadSpliced, &spliced) == 0 &&
           spng_decode_image(reader.Context(), pixel, sizeof pixel, SPNG_FMT_RGBA8,
                             SPNG_DECODE_TRNS) == 0 &&
           spng_decode_chunks(reader.Context()) == 0 && !std::feof(source.file);
}

// What the image data's rows mean, from the chunks libspng has read before it.
ImageFormat FormatOf(spng_ctx* context, const spng_ihdr& header) {
    ImageFormat format;
    format.width = header.width;
    format.height = header.height;
    format.bitDepth = header.bit_depth;
    format.colorType = header.color_type;
    format.interlaced = header.interlace_method != 0;
    spng_trns trns{};
    const bool hasTrns = spng_get_trns(context, &trns) == 0;
    if (header.color_type == 3) {
        spng_plte plte{};
        if (spng_get_plte(context, &plte) != 0) plte.n_entries = 0;
        for (std::size_t i = 0; i < 256; ++i) {
            std::uint8_t* entry = &format.palette[i * 4];
            if (i < plte.n_entries) {
                entry[0] = plte.entries[i].red;
                entry[1] = plte.entries[i].green;
                entry[2] = plte.entries[i].blue;
            }
            entry[3] = hasTrns && i < trns.n_type3_entries ? trns.type3_alpha[i] : 255;
        }
    } else if (hasTrns) {
        format.hasKey = true;
        if (header.color_type == 0)
            format.key[0] = trns.gray;
        else {
            format.key[0] = trns.red;
            format.key[1] = trns.green;
            format.key[2] = trns.blue;
        }
    }
    return format;
}

// Decodes the image data with ISA-L where the picture is of a kind that path takes, libspng
// reading and checking every other chunk. False where it declined; libspng then decides.
bool DecodeImageDataFast(RowDecoder::Reader& reader, FileSource& source, const Limits& limits,
                         QImage& image) {
    const spng_ihdr& header = reader.header;
    if (!TakesImageData(header.bit_depth, header.color_type)) return false;
    // libspng reads the chunks before the image data and stops after the first IDAT's length
    // and type.
    if (spng_decode_chunks(reader.Context()) != 0) return false;
    const qsizetype firstData = source.served - 8;
    if (firstData < 33 || std::memcmp(source.bytes.constData() + firstData + 4, "IDAT", 4) != 0)
        return false;
    // Every IDAT chunk in a row, each CRC verified.
    std::vector<std::pair<qsizetype, std::uint32_t>> chunks;
    qsizetype at = firstData;
    while (ReadAhead(source, at + 8)) {
        const char* chunk = source.bytes.constData() + at;
        const std::uint32_t length = ReadU32(chunk);
        if (std::memcmp(chunk + 4, "IDAT", 4) != 0) break;
        if (length > 0x7FFFFFFFu || !ReadAhead(source, at + 12 + qsizetype(length))) return false;
        chunk = source.bytes.constData() + at;
        const auto* typeAndData = reinterpret_cast<const std::uint8_t*>(chunk + 4);
        if (crc32_gzip_refl(0, typeAndData, length + 4) != ReadU32(chunk + 8 + length))
            return false;
        chunks.emplace_back(at + 8, length);
        at += 12 + qsizetype(length);
    }
    std::vector<std::span<const std::uint8_t>> pieces;
    for (const auto& [offset, length] : chunks) {
        pieces.emplace_back(
            reinterpret_cast<const std::uint8_t*>(source.bytes.constData()) + offset, length);
    }
    return DecodeImageData(FormatOf(reader.Context(), header), std::move(pieces), image) &&
           RestIsSound(source, firstData, at, header, reader.name, limits);
}

}  // namespace

std::uint64_t DefaultDecodedBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return std::uint64_t(1) << 30;
    return std::uint64_t(pages) * std::uint64_t(pageSize) / 4;
}

Loaded Load(std::FILE* file, const QString& name, const Limits& limits, ImageDataPath path) {
    RowDecoder::Reader reader(name, limits);
    FileSource source{file, {}};
    CheckSignature(source, name);
    const std::uint64_t budget =
        limits.maxDecodedBytes ? limits.maxDecodedBytes : DefaultDecodedBudget();
    Reserve(source, budget);
    Check(name, spng_set_png_stream(reader.Context(), ReadFile, &source));
    reader.ReadHeader();
    const spng_ihdr header = reader.header;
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
    const bool fast =
        path == ImageDataPath::Fastest && DecodeImageDataFast(reader, source, limits, image);
    if (!fast) {
        reader.context.reset();
        DecodeWithLibspng(source, name, limits, image);
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    source.bytes.squeeze();
    return {std::move(image), std::move(source.bytes), header.interlace_method != 0};
}

QImage Decode(std::FILE* file, const QString& name, const Limits& limits) {
    return Load(file, name, limits, ImageDataPath::Fastest).image;
}

RowDecoder::RowDecoder(const QByteArray& png, const QString& name)
    : png_(png), reader_(std::make_unique<Reader>(name, Limits{})) {
    Check(name,
          spng_set_png_buffer(reader_->Context(), png_.constData(), std::size_t(png_.size())));
    reader_->ReadHeader();
    const spng_ihdr& header = reader_->header;
    if (!TakesImageData(header.bit_depth, header.color_type) ||
        spng_decode_chunks(reader_->Context()) != 0)
        return;
    // Load has checked these bytes: the image data is every IDAT chunk in a row from the first.
    std::vector<std::span<const std::uint8_t>> pieces;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png_.constData());
    for (qsizetype at = 8; at + 12 <= png_.size();) {
        const char* chunk = png_.constData() + at;
        const qsizetype length = ReadU32(chunk);
        const bool data = std::memcmp(chunk + 4, "IDAT", 4) == 0;
        if ((!data && !pieces.empty()) || length > png_.size() - at - 12) break;
        if (data) pieces.emplace_back(bytes + at + 8, std::size_t(length));
        at += 12 + length;
    }
    if (!pieces.empty())
        fast_ = std::make_unique<ImageDataDecoder>(FormatOf(reader_->Context(), header),
                                                   std::move(pieces));
}

RowDecoder::~RowDecoder() = default;

QImage RowDecoder::Rows(int first, int last) {
    QImage rows(int(reader_->header.width), last - first + 1, QImage::Format_RGBA8888);
    if (rows.isNull()) throw std::bad_alloc();
    // Where the fast path declines, libspng decodes from the top again.
    if (!fast_ || !fast_->Rows(std::uint32_t(first), std::uint32_t(last), rows)) {
        fast_.reset();
        reader_->Decode(first, rows);
    }
    rows.convertTo(QImage::Format_ARGB32_Premultiplied);
    return rows;
}

}  // namespace PngDecoder
