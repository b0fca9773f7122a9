#include "PngFileReader.h"

#include "ImageDataInFile.h"
#include "PngChecksums.h"
#include "PngChunkFormat.h"
#include "platform/system/HugePages.h"

#include <spng.h>
#include <algorithm>

namespace PngDecoder {
namespace {

constexpr std::size_t kHeaderCrcAt = 29;

void SetCrc(std::uint8_t* chunk, std::size_t dataLength) {
    WriteU32(chunk + kChunkHead + dataLength, Crc32(0, chunk + 4, dataLength + 4));
}

// An IDAT chunk of one row of zeros, filter type 0, in a zlib stream of one stored block.
Bytes OneRowOfImageData(std::size_t rowBytes) {
    const std::size_t row = 1 + rowBytes;
    const std::size_t length = 2 + 5 + row + 4;
    Bytes chunk(kChunkHead + length + kChunkCrc, 0);
    std::uint8_t* p = chunk.data();
    WriteU32(p, std::uint32_t(length));
    std::copy_n("IDAT", 4, p + 4);
    std::uint8_t* data = p + kChunkHead;
    data[0] = 0x78;
    data[1] = 0x01;
    data[2] = 1;  // the final block, stored
    data[3] = std::uint8_t(row);
    data[5] = std::uint8_t(~row);
    data[6] = 0xFF;
    WriteU32(data + 7 + row, Adler32(1, data + 7, row));
    SetCrc(p, length);
    return chunk;
}

}  // namespace

PngFileReader::PngFileReader(std::FILE* file) : file_(file), start_(std::ftell(file)) {}

int PngFileReader::ReadForLibspng(spng_ctx*, void* user, void* destination, std::size_t length) {
    return static_cast<PngFileReader*>(user)->Read(static_cast<std::uint8_t*>(destination), length);
}

int PngFileReader::Read(std::uint8_t* destination, std::size_t length) {
    // The stand-in's image data follows only once the real data has been taken.
    if (dataHeadWaiting_) return SPNG_IO_ERROR;
    const auto given = std::min(length, standInBytes_.size() - standInAt_);
    std::copy_n(standInBytes_.data() + standInAt_, given, destination);
    standInAt_ += given;
    destination += given;
    length -= given;
    if (length == 0) return 0;
    // libspng reads a chunk's length and type alone.
    if (standIn_ && !dataSeen_ && length == sizeof head_ && BetweenChunks() &&
        SubstituteImageData(destination))
        return 0;
    const std::size_t early = std::min(length, aheadEnd_ - aheadAt_);
    std::copy_n(ahead_ + aheadAt_, early, destination);
    aheadAt_ += early;
    const std::size_t wanted = length - early;
    const std::size_t read = wanted ? std::fread(destination + early, 1, wanted, file_) : 0;
    Track(destination, early + read);
    if (read == wanted) return 0;
    return std::feof(file_) ? SPNG_IO_EOF : SPNG_IO_ERROR;
}

bool PngFileReader::SubstituteImageData(std::uint8_t* destination) {
    if (aheadAt_ == aheadEnd_) {
        aheadAt_ = 0;
        aheadEnd_ = std::fread(ahead_, 1, sizeof ahead_, file_);
    }
    if (aheadEnd_ - aheadAt_ < sizeof ahead_ || !IsType(ahead_, "IDAT")) return false;
    std::copy_n(ahead_, sizeof ahead_, dataHead_);
    aheadAt_ = aheadEnd_ = 0;
    std::copy_n(standInData_.data(), kChunkHead, destination);
    standInBytes_.assign(standInData_.begin() + kChunkHead, standInData_.end());
    standInAt_ = 0;
    dataSeen_ = dataHeadWaiting_ = true;
    return true;
}

void PngFileReader::Track(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        std::size_t take;
        if (signatureLeft_ > 0) {
            take = std::min(count, signatureLeft_);
            Keep(bytes, take);
            signatureLeft_ -= take;
        } else if (chunkLeft_ == 0) {
            take = std::min(count, sizeof head_ - headHave_);
            std::copy_n(bytes, take, head_ + headHave_);
            headHave_ += take;
            if (headHave_ == sizeof head_) BeginChunk();
        } else {
            take = std::size_t(std::min<std::uint64_t>(count, chunkLeft_));
            if (keepChunk_) Keep(bytes, take);
            chunkLeft_ -= take;
        }
        bytes += take;
        count -= take;
    }
}

void PngFileReader::BeginChunk() {
    headHave_ = 0;
    chunkLeft_ = std::uint64_t(ReadU32(head_)) + kChunkCrc;
    chunkIsData_ = IsType(head_, "IDAT");
    // The palette and transparency are kept as libspng took them (Describe): a file may hold
    // any number of either, of any size, that libspng passes over.
    keepChunk_ = chunkIsData_ ? keepData_ && !inFile_ : IsType(head_, "IHDR") && kept_.size() == 8;
    dataSeen_ = dataSeen_ || chunkIsData_;
    keptChunkAt_ = kept_.size();
    chunkCrc_ = Crc32(0, head_ + 4, 4);
    if (keepChunk_) {
        Keep(head_, sizeof head_);
    } else if (chunkIsData_ && keepData_ && inFile_) {
        CountLeftInFile(sizeof head_);
    }
}

void PngFileReader::Keep(const void* bytes, std::size_t count) {
    if (pinned_ && kept_.capacity() - kept_.size() < count) {
        failed_ = true;
        return;
    }
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    kept_.insert(kept_.end(), from, from + count);
}

void PngFileReader::CountLeftInFile(std::size_t count) {
    const std::uint64_t taken = kept_.size() + leftInFile_;
    if (pinned_ && (taken > dataRoom_ || dataRoom_ - taken < count)) {
        failed_ = true;
        return;
    }
    leftInFile_ += count;
}

bool PngFileReader::ReadFully(void* destination, std::size_t count) {
    return std::fread(destination, 1, count, file_) == count;
}

std::span<const std::uint8_t> PngFileReader::PeekStart(std::size_t count) {
    aheadAt_ = 0;
    aheadEnd_ = std::fread(ahead_, 1, std::min(count, sizeof ahead_), file_);
    return {ahead_, aheadEnd_};
}

bool PngFileReader::StandIn(std::uint64_t room) {
    // libspng has read the header up to its CRC.
    std::uint8_t crc[4];
    if (kept_.size() != kHeaderCrcAt || chunkLeft_ != sizeof crc || Read(crc, sizeof crc) != 0)
        return false;
    if (Crc32(0, kept_.data() + 12, 17) != ReadU32(crc)) return false;
    if (inFile_) {
        // The pieces and their chunks' heads and CRCs are counted against the room the kept bytes
        // would have, so that the path a file takes does not hang on whether a lease was had.
        dataRoom_ = std::min<std::uint64_t>(room, kMaxChunkLength);
    } else {
        kept_.reserve(std::size_t(std::min<std::uint64_t>(room, kMaxChunkLength)));
        // The image data is written once, front to back: huge pages spare a fault per page.
        AdviseHugePages(kept_.data(), kept_.capacity());
    }
    standInBytes_.assign(kept_.begin(), kept_.begin() + kHeaderEnd);
    std::uint8_t* p = standInBytes_.data();
    WriteU32(p + 16, 1);  // width
    WriteU32(p + 20, 1);  // height
    p[28] = 0;            // not interlaced
    SetCrc(p + 8, 13);
    standInAt_ = 0;
    const std::uint8_t depth = p[24], colorType = p[25];
    standInData_ = OneRowOfImageData((std::size_t(Channels(colorType)) * depth + 7) / 8);
    standIn_ = true;
    return true;
}

void PngFileReader::Describe(const Bytes& chunks) {
    kept_.insert(kept_.begin() + kHeaderEnd, chunks.begin(), chunks.end());
}

std::optional<std::span<const std::uint8_t>> PngFileReader::NextPieceLeftInFile(std::size_t count) {
    const long at = std::ftell(file_);
    pinned_ = true;
    CountLeftInFile(count);
    failed_ = failed_ || at < 0;
    if (failed_) return std::nullopt;
    piece_.resize(count);
    failed_ = !ReadFully(piece_.data(), count);
    if (failed_) return std::nullopt;
    chunkCrc_ = Crc32(chunkCrc_, piece_.data(), count);
    chunkLeft_ -= count;
    const std::span<const std::uint8_t> piece(piece_.data(), count);
    inFile_->Add(std::uint64_t(at), piece);
    return piece;
}

std::optional<std::span<const std::uint8_t>> PngFileReader::NextImageData() {
    while (!failed_) {
        if (dataHeadWaiting_) {
            dataHeadWaiting_ = false;
            Track(dataHead_, sizeof dataHead_);
        } else if (chunkLeft_ == 0) {
            std::uint8_t head[sizeof head_];
            failed_ = aheadEnd_ != aheadAt_ || !ReadFully(head, sizeof head);
            if (failed_) break;
            if (!IsType(head, "IDAT")) {
                std::copy_n(head, sizeof head, ahead_);
                aheadAt_ = 0;
                aheadEnd_ = sizeof head;
                break;
            }
            Track(head, sizeof head);
        }
        const bool wanted = inFile_ ? keepData_ : keepChunk_;
        failed_ = !chunkIsData_ || !wanted || ReadU32(head_) > kMaxChunkLength;
        if (failed_) break;
        if (chunkLeft_ == kChunkCrc) {
            std::uint8_t crc[kChunkCrc];
            failed_ = !ReadFully(crc, sizeof crc) || ReadU32(crc) != chunkCrc_;
            if (inFile_) {
                CountLeftInFile(sizeof crc);
            } else {
                Keep(crc, sizeof crc);
            }
            chunkLeft_ = 0;
            continue;
        }
        const std::size_t count =
            std::size_t(std::min<std::uint64_t>(chunkLeft_ - kChunkCrc, kPieceBytes));
        if (inFile_) return NextPieceLeftInFile(count);
        const std::size_t at = kept_.size();
        if (!pinned_) {
            // From here to the image data's end the room does not move: its pages are mapped on
            // other cores while the file is read into it front to back, which spares the
            // inflating thread a fault for each 4 KiB where huge pages are not to be had.
            roomMapping_.emplace(kept_.data() + at, kept_.capacity() - at);
        }
        pinned_ = true;
        failed_ = kept_.capacity() - at < count;
        if (failed_) break;
        kept_.resize(at + count);
        std::uint8_t* data = kept_.data() + at;
        ReadyForReadingInto(data, count);
        failed_ = !ReadFully(data, count);
        if (failed_) break;
        chunkCrc_ = Crc32(chunkCrc_, data, count);
        chunkLeft_ -= count;
        return std::span<const std::uint8_t>(data, count);
    }
    return std::nullopt;
}

bool PngFileReader::EndImageData() {
    pinned_ = false;
    roomMapping_.reset();
    if (chunkLeft_ == 0) return true;
    std::uint8_t skipped[64 << 10];
    for (std::uint64_t left = chunkLeft_ - kChunkCrc; left > 0;) {
        const std::size_t count = std::size_t(std::min<std::uint64_t>(left, sizeof skipped));
        if (!ReadFully(skipped, count)) return false;
        chunkCrc_ = Crc32(chunkCrc_, skipped, count);
        left -= count;
    }
    std::uint8_t crc[kChunkCrc];
    chunkLeft_ = 0;
    if (!ReadFully(crc, sizeof crc) || ReadU32(crc) != chunkCrc_) return false;
    if (inFile_) return true;  // nothing of it was kept
    // The chunk as far as it was kept, with a CRC of its own.
    std::uint8_t* chunk = kept_.data() + keptChunkAt_;
    const std::size_t length = kept_.size() - keptChunkAt_ - kChunkHead;
    WriteU32(chunk, std::uint32_t(length));
    std::uint8_t keptCrc[kChunkCrc];
    WriteU32(keptCrc, Crc32(0, chunk + 4, length + 4));
    Keep(keptCrc, sizeof keptCrc);
    return true;
}

Bytes PngFileReader::TakePng() {
    roomMapping_.reset();
    static const std::uint8_t iend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 'B', 0x60, 0x82};
    // Image data left in the file has the stand-in's IDAT in its place, so that libspng reads the
    // chunks before it as it would the real ones.
    if (inFile_) kept_.insert(kept_.end(), standInData_.begin(), standInData_.end());
    kept_.insert(kept_.end(), std::begin(iend), std::end(iend));
    // The room beyond the kept bytes was never written: it takes address space, and memory only
    // as far as it was mapped ahead, which for a file of little else but its image data is a few
    // pages. Giving it back would copy the bytes into memory to be touched afresh, tens of
    // milliseconds for a large picture.
    return std::move(kept_);
}

bool PngFileReader::Rewind() {
    if (start_ < 0 || std::fseek(file_, start_, SEEK_SET) != 0) return false;
    std::clearerr(file_);
    kept_.clear();
    pinned_ = false;
    inFile_ = nullptr;
    leftInFile_ = 0;
    roomMapping_.reset();
    keepData_ = true;
    failed_ = false;
    signatureLeft_ = 8;
    headHave_ = 0;
    chunkLeft_ = 0;
    dataSeen_ = false;
    aheadAt_ = aheadEnd_ = 0;
    standIn_ = false;
    standInBytes_.clear();
    standInAt_ = 0;
    dataHeadWaiting_ = false;
    return true;
}

}  // namespace PngDecoder
