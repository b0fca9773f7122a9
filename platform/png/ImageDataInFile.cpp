#include "ImageDataInFile.h"

#include <algorithm>
#include <new>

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
    scratch.resize(extent.length);
    if (inMemory_) {
        std::copy_n(memory_.data() + extent.at, extent.length, scratch.data());
    } else if (!lease_->ReadAt(extent.offset, scratch.data(), extent.length)) {
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(scratch.data(), extent.length);
}

void ImageDataInFile::IntoMemory(FileLease& lease) {
    std::lock_guard lock(mutex_);
    inMemory_ = true;
    try {
        memory_.resize(std::size_t(size_));
    } catch (const std::bad_alloc&) {
        lost_ = true;
        return;
    }
    for (const Extent& extent : extents_) {
        if (!lease.ReadAt(extent.offset, memory_.data() + extent.at, extent.length)) {
            lost_ = true;
            return;
        }
    }
}

}  // namespace PngDecoder
