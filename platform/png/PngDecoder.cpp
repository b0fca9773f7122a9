#include "PngDecoder.h"

#include "ImageDataInFile.h"
#include "PngChunkFormat.h"
#include "PngFileReader.h"
#include "PngImageDataPath.h"
#include "PngLibspng.h"
#include "platform/system/HugePages.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <algorithm>
#include <cstring>

namespace PngDecoder {
namespace {

// The bytes from where the file stands to its end.
std::uint64_t RestOf(std::FILE* file) {
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file);
    if (std::fseek(file, at, SEEK_SET) != 0 || end <= at) return 0;
    return std::uint64_t(end - at);
}

// The most bytes the kept chunks of a sound picture of `header` take on the image-data path:
// its rows uncompressed, with room for the chunks' and the stream's own bytes.
std::uint64_t KeptBytesAtMost(const spng_ihdr& header) {
    const std::uint64_t row =
        1 + (std::uint64_t(header.width) * Channels(header.color_type) * header.bit_depth + 7) / 8;
    // Adam7 adds at most a filter byte a row in each pass but the last.
    const std::uint64_t rows = std::uint64_t(header.height) * (header.interlace_method ? 2 : 1);
    const std::uint64_t raw = rows * row;
    return raw + raw / 256 + (std::uint64_t(1) << 20);
}

// A picture beyond this many bytes decoded leaves its image data in the file where it can (see
// Load): the memory for it would have to be had fresh while the picture is decoded, which costs
// as much as the decoding on some virtual machines.
constexpr std::uint64_t kLeftInFileBeyond = std::uint64_t(16) << 20;

// Tells a file that is no PNG from a PNG cut short before the decoder sees either.
void CheckSignature(PngFileReader& file, const std::string& name) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto start = file.PeekStart(sizeof signature);
    if (start.empty() || std::memcmp(start.data(), signature, start.size()) != 0)
        throw EInvalidGraphic(Messages::NotAPngPicture(name));
    if (start.size() < sizeof signature) Refuse(name, SPNG_EOF);
}

// Decodes the picture whole with libspng alone, on from the header `reader` has read.
void DecodeWithLibspng(LibspngReader& reader, PngFileReader& file, const std::string& name,
                       const PixelRows& image) {
    reader.Decode(0, image);
    // libspng passes over the rest of the image data once it has the last row.
    file.KeepImageData(false);
    // Reading on to IEND verifies the last image chunk's CRC and everything after it. libspng
    // takes a file that ends within IEND for a whole one; a file cut short there is damaged all
    // the same.
    Check(name, spng_decode_chunks(reader.Context()));
    if (file.ReachedEnd()) Refuse(name, SPNG_EOF);
    file.Describe(DescriptionChunks(reader.Context(), reader.Header().color_type));
}

// The same from the file's first byte, where the fast path has read on and declined.
void DecodeAgainWithLibspng(PngFileReader& file, const std::string& name, const Limits& limits,
                            const PixelRows& image) {
    if (!file.Rewind()) Refuse(name, SPNG_IO_ERROR);
    LibspngReader reader(name, limits);
    Check(name, spng_set_png_stream(reader.Context(), PngFileReader::ReadForLibspng, &file));
    reader.ReadHeader();
    DecodeWithLibspng(reader, file, name, image);
}

}  // namespace

Loaded Load(std::FILE* file, const std::string& name, const Allocate& allocate,
            const Limits& limits, ImageDataPath path) {
    const std::uint64_t rest = RestOf(file);
    PngFileReader source(file);
    CheckSignature(source, name);
    auto reader = std::make_unique<LibspngReader>(name, limits);
    Check(name, spng_set_png_stream(reader->Context(), PngFileReader::ReadForLibspng, &source));
    reader->ReadHeader();
    const spng_ihdr header = reader->Header();
    // Judge the size from the header, before anything big is allocated. The kept bytes never
    // outgrow the file, nor, on the image-data path, what its rows need.
    const std::uint64_t room = std::min({rest, limits.budget, KeptBytesAtMost(header)});
    const std::uint64_t bytes =
        limits.cost(header.width, header.height) + (limits.keptBytesCount ? room : 0);
    PixelRows image;
    const bool fits = header.width <= limits.maxSide && header.height <= limits.maxSide;
    if (fits && bytes <= limits.budget) image = allocate(header.width, header.height);
    if (!image.bits) {
        throw EInvalidGraphic(Messages::PictureTooLarge(name, header.width, header.height));
    }
    AdviseHugePages(image.bits, image.stride * image.height);
    PopulateSmallBlock(image.bits, image.stride * image.height);
    const MappingAhead mapping(image.bits, image.stride * image.height);
    Loaded loaded;
    loaded.kept.limits = limits;
    loaded.interlaced = header.interlace_method != 0;
    if (path != ImageDataPath::Fastest || !FastPathTakes(header)) {
        DecodeWithLibspng(*reader, source, name, image);
    } else {
        reader.reset();  // the fast path reads on from the header itself
        // A large picture leaves its image data in the file where a lease holds the file as it
        // is. One too large to be held whole beside the window's buffer leaves it there for
        // good: kept in memory too, it would come near another copy of the picture at the
        // decoding's end. A smaller one has it brought into memory once it is shown
        // (SettleImageData), so that its repaints read no file.
        std::shared_ptr<ImageDataInFile> inFile;
        if (DecodedBytes(header.width, header.height) > kLeftInFileBeyond)
            inFile = ImageDataInFile::Hold(file);
        source.LeaveImageDataIn(inFile.get());
        if (DecodeImageDataFast(source, header, room, name, limits, image, loaded.kept.imageData)) {
            loaded.kept.path = ImageDataPath::Fastest;
            loaded.kept.inFile = std::move(inFile);
        } else {
            loaded.kept.imageData.clear();
            // libspng keeps the image data it reads: the lease goes before a break could read
            // the declined pieces into memory beside it.
            source.LeaveImageDataIn(nullptr);
            inFile.reset();
            DecodeAgainWithLibspng(source, name, limits, image);
        }
    }
    loaded.kept.png = std::make_shared<const Bytes>(source.TakePng());
    return loaded;
}

std::uint64_t KeptBytes(const Kept& kept) {
    return (kept.png ? kept.png->size() : 0) + (kept.inFile ? kept.inFile->Size() : 0);
}

bool SettleImageData(const Kept& kept) {
    if (!kept.inFile || !kept.png || kept.png->size() < kHeaderEnd) return false;
    // The width and height lead IHDR's data, after the 8-byte signature and the chunk's head.
    const std::uint8_t* size = kept.png->data() + 8 + kChunkHead;
    if (DecodedBytes(ReadU32(size), ReadU32(size + 4)) > kHeldWholeMost) return false;
    return ImageDataInFile::SettleApart(kept.inFile);
}

bool Opaque(const Kept& kept) {
    // The kept PNG is the signature, IHDR, the palette and transparency libspng took, then the
    // image data.
    if (!kept.png || kept.png->size() < kHeaderEnd) return false;
    const Bytes& png = *kept.png;
    const std::uint8_t colorType = png[25];
    if (colorType != kGrey && colorType != kTruecolor && colorType != kIndexed) return false;
    for (std::size_t at = kHeaderEnd; at + kChunkHead <= png.size();) {
        const std::uint8_t* chunk = png.data() + at;
        if (IsType(chunk, "tRNS")) return false;
        if (IsType(chunk, "IDAT") || IsType(chunk, "IEND")) break;
        at += kChunkHead + ReadU32(chunk) + kChunkCrc;
    }
    return true;
}

RowDecoder::RowDecoder(const Kept& kept, const std::string& name)
    : kept_(kept), reader_(std::make_unique<LibspngReader>(name, kept.limits)) {
    Check(name, spng_set_png_buffer(reader_->Context(), kept_.png->data(), kept_.png->size()));
    reader_->ReadHeader();
    if (kept_.path == ImageDataPath::Fastest && spng_decode_chunks(reader_->Context()) == 0)
        fast_ = ResumeImageDataFast(reader_->Format(), kept_);
}

RowDecoder::~RowDecoder() = default;

std::uint32_t RowDecoder::Width() const { return reader_->Header().width; }

void RowDecoder::Rows(std::uint32_t first, const PixelRows& rows) {
    // Where the fast path declines, libspng decodes from the top again.
    if (!fast_ || !fast_(first, first + rows.height - 1, rows)) {
        fast_ = nullptr;
        reader_->Decode(first, rows);
    }
}

}  // namespace PngDecoder
