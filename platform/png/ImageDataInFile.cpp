#include "ImageDataInFile.h"

#include <new>
#include <system_error>
#include <thread>

namespace PngDecoder {

std::shared_ptr<ImageDataInFile> ImageDataInFile::Hold(std::FILE* file) {
    auto held = std::make_shared<ImageDataInFile>();
    held->lease_ =
        FileLease::Take(file, [raw = held.get()](FileLease& lease) { raw->IntoMemory(lease); });
    if (!held->lease_) return nullptr;
    // What the stream read ahead before the lease, the file may have changed since: it is read
    // again, as the lease holds the file.
    std::fflush(file);
    return held;
}

void ImageDataInFile::Add(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    extents_.push_back({offset, std::uint32_t(bytes.size()), std::size_t(size_)});
    size_ += bytes.size();
    if (!inMemory_ || lost_) return;
    try {
        memory_.insert(memory_.end(), bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        lost_ = true;
    }
}

std::uint64_t ImageDataInFile::Size() const {
    std::lock_guard lock(mutex_);
    return size_;
}

std::optional<std::span<const std::uint8_t>> ImageDataInFile::Piece(std::size_t index,
                                                                    Bytes& scratch) const {
    std::lock_guard lock(mutex_);
    if (index >= extents_.size() || lost_) return std::nullopt;
    const Extent& extent = extents_[index];
    // Once all pieces are noted, memory_ no longer moves.
    if (inMemory_) return std::span<const std::uint8_t>(memory_.data() + extent.at, extent.length);
    scratch.resize(extent.length);
    if (!lease_->ReadAt(extent.offset, scratch.data(), extent.length)) return std::nullopt;
    return std::span<const std::uint8_t>(scratch.data(), extent.length);
}

bool ImageDataInFile::ReadAllWith(FileLease& lease, Bytes& into) const {
    try {
        into.resize(std::size_t(size_));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const Extent& extent : extents_) {
        if (!lease.ReadAt(extent.offset, into.data() + extent.at, extent.length)) {
            into = Bytes();
            return false;
        }
    }
    return true;
}

void ImageDataInFile::IntoMemory(FileLease& lease) {
    std::lock_guard lock(mutex_);
    if (inMemory_) return;  // settled meanwhile
    inMemory_ = true;
    lost_ = !ReadAllWith(lease, memory_);
}

void ImageDataInFile::Settle() {
    std::unique_ptr<FileLease> letGo;  // let go without the lock, which a break under way holds
                                       // the leases' lock to take
    {
        std::lock_guard lock(mutex_);
        if (settling_) return;
        settling_ = true;
        if (inMemory_) {
            letGo = std::move(lease_);
            return;
        }
    }
    // Read without the lock, so that a paint meanwhile reads on from the file; the lease holds
    // the file as it is, and a break meanwhile reads it into memory itself.
    Bytes read;
    const bool whole = ReadAllWith(*lease_, read);
    std::lock_guard lock(mutex_);
    if (!inMemory_ && whole) {
        memory_ = std::move(read);
        inMemory_ = true;
    }
    if (inMemory_) letGo = std::move(lease_);
}

bool ImageDataInFile::SettleApart(std::shared_ptr<ImageDataInFile> held) {
    try {
        std::thread([held] { held->Settle(); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;  // no thread: the pieces stay in the file
    }
}

}  // namespace PngDecoder
