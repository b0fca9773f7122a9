// Reads a PNG file front to back, for libspng and for the image-data path, following its chunks
// as they pass. It keeps only what decoding the rows again needs: the signature and IHDR, the
// palette and transparency as libspng took them (Describe), and the IDAT chunks while image data
// is wanted, on the image-data path no more of them than the stream needs, or, where the stream
// is gathered whole first, than the room for them holds; or, where the image data is left in the
// file (LeaveImageDataIn), where each piece of it lies there. Any other chunk, of any size and
// number, goes through the caller's buffer and is not kept.
#pragma once

#include "PngBytes.h"
#include "platform/system/HugePages.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

struct spng_ctx;

namespace PngDecoder {

class ImageDataInFile;

class PngFileReader {
public:
    // Reads `file` from where it stands.
    explicit PngFileReader(std::FILE* file);

    // libspng's read callback: exactly `length` bytes, or SPNG_IO_EOF or SPNG_IO_ERROR.
    static int ReadForLibspng(spng_ctx*, void* user, void* destination, std::size_t length);

    // The first bytes, up to 8 of them, read ahead and left to be read again: fewer where the
    // file is shorter.
    std::span<const std::uint8_t> PeekStart(std::size_t count);

    // Whether IDAT chunks that begin from now on are kept.
    void KeepImageData(bool keep) { keepData_ = keep; }
    // Before StandIn: the image-data path's pieces are read into a buffer of their own, each
    // noted in `inFile` and good until the next, instead of into the kept bytes, whose image
    // data is then the stand-in's.
    void LeaveImageDataIn(ImageDataInFile* inFile) { inFile_ = inFile; }
    bool LeavesImageDataInFile() const { return inFile_ != nullptr; }

    // For the image-data path, once a libspng context has read the header and no more: from
    // here on, the reader shows libspng a stand-in picture of the same kind, 1 x 1 pixels with
    // one row of image data in place of the real IDAT chunks, so that a new context reads and
    // checks every other chunk of the file as it would for the real picture, from the
    // signature on, while the real image data goes to NextImageData. Room for `room` kept bytes
    // is reserved (not touched): image data handed out must stay where it is as more is read, so
    // the image-data path fails where the kept bytes would outgrow the room. Image data left in
    // the file is counted against the same room instead. False where the header's CRC is wrong.
    bool StandIn(std::uint64_t room);

    // Keeps `chunks`, the palette and transparency as libspng took them, after the header.
    void Describe(const Bytes& chunks);

    // Once libspng has read the stand-in's IDAT length and type: the real IDAT chunks' data, a
    // piece of at most kPieceBytes at each call, read into the kept bytes, each chunk's CRC
    // verified with its last piece. Nothing at the end of the run of IDAT chunks, where the next
    // chunk is left for libspng, and nothing where a chunk is damaged or cut short, or the room
    // is full: Failed() then.
    std::optional<std::span<const std::uint8_t>> NextImageData();
    static constexpr std::size_t kPieceBytes = 256 << 10;
    // Once the stream has ended: passes over the rest of the IDAT chunk it ended in, checking its
    // CRC, and keeps that chunk only as far as it was read. False where the CRC is wrong.
    bool EndImageData();
    // Whether libspng has been given the stand-in's IDAT length and type, and waits for its data.
    bool AtImageData() const { return dataHeadWaiting_; }
    bool Failed() const { return failed_; }
    // Whether a read has met the file's end.
    bool ReachedEnd() const { return std::feof(file_) != 0; }

    // The kept bytes so far.
    const Bytes& Kept() const { return kept_; }
    // The kept chunks ended by IEND: a PNG of the picture's rows that libspng reads.
    Bytes TakePng();

    // Starts again at the first byte it read, with nothing kept, no stand-in and the image data
    // to be kept. False where the file cannot.
    bool Rewind();

private:
    int Read(std::uint8_t* destination, std::size_t length);
    // Appends to the kept bytes, unless that would move image data handed out: Failed() then.
    void Keep(const void* bytes, std::size_t count);
    // Where the image data is left in the file: counts bytes of its chunks as Keep would keep
    // them, against the same room.
    void CountLeftInFile(std::size_t count);
    bool ReadFully(void* destination, std::size_t count);
    // The next `count` bytes of image data, where it is left in the file.
    std::optional<std::span<const std::uint8_t>> NextPieceLeftInFile(std::size_t count);
    // Follows the chunks over bytes of the file as they are handed out, keeping those of kept
    // chunks.
    void Track(const std::uint8_t* bytes, std::size_t count);
    void BeginChunk();
    bool BetweenChunks() const { return signatureLeft_ == 0 && chunkLeft_ == 0 && headHave_ == 0; }
    // At the start of a chunk's length and type, read ahead: the stand-in's IDAT in place of the
    // first real one.
    bool SubstituteImageData(std::uint8_t* destination);

    std::FILE* file_;
    long start_;
    Bytes kept_;
    bool keepData_ = true;
    bool failed_ = false;

    std::size_t signatureLeft_ = 8;
    std::uint8_t head_[8] = {};  // the length and type of the chunk being read
    std::size_t headHave_ = 0;
    std::uint64_t chunkLeft_ = 0;  // of its data and CRC; 0 between chunks
    bool keepChunk_ = false;
    bool chunkIsData_ = false;
    bool dataSeen_ = false;
    std::size_t keptChunkAt_ = 0;  // where the chunk being read starts in the kept bytes
    std::uint32_t chunkCrc_ = 0;   // of its type and the data read so far, on the image-data path
    bool pinned_ = false;          // image data has been handed out
    ImageDataInFile* inFile_ = nullptr;
    Bytes piece_;                   // the last piece, where the image data is left in the file
    std::uint64_t dataRoom_ = 0;    // the room for the pieces then
    std::uint64_t leftInFile_ = 0;  // the bytes of IDAT chunks left in the file so far
    // The kept bytes' room mapped while pinned: it ends before they can move.
    std::optional<MappingAhead> roomMapping_;
    std::uint8_t ahead_[8] = {};  // bytes of the file read ahead, handed out before the rest
    std::size_t aheadAt_ = 0, aheadEnd_ = 0;

    // The stand-in's bytes, handed to libspng in place of the file's.
    bool standIn_ = false;
    Bytes standInBytes_;  // still to be handed out
    std::size_t standInAt_ = 0;
    Bytes standInData_;              // its IDAT chunk
    std::uint8_t dataHead_[8] = {};  // the first real IDAT's length and type
    bool dataHeadWaiting_ = false;
};

}  // namespace PngDecoder
