// A picture's image data left in its file rather than kept in memory beside the decoded picture,
// where the file can be held under a lease (FileLease.h): read from the file again when its rows
// are decoded again, and brought into memory before the file may change, or once the holder
// would rather have it there (Settle).
#pragma once

#include "PngBytes.h"
#include "platform/system/FileLease.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace PngDecoder {

class ImageDataInFile {
public:
    // Holds `file` under a lease from now on: null where none is to be had.
    static std::shared_ptr<ImageDataInFile> Hold(std::FILE* file);

    // Notes the image data's next piece, `bytes` as read at `offset` of the file. All pieces are
    // noted before any is read back.
    void Add(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // The bytes of all pieces noted.
    std::uint64_t Size() const;
    // Piece `index`, read from the file into `scratch`, or, once the pieces are in memory (the
    // file about to change, or settled), where it lies there: nothing past the last piece, nor
    // where it cannot be had.
    std::optional<std::span<const std::uint8_t>> Piece(std::size_t index, Bytes& scratch) const;
    // Once all pieces are noted: reads every piece into memory and lets the file go; where the
    // memory cannot be had, the pieces stay in the file. Pieces read before stay valid. Only the
    // first call does anything.
    void Settle();
    // Settle on a thread of its own, where one can be started (false where not); `held` is kept
    // until it is done.
    static bool SettleApart(std::shared_ptr<ImageDataInFile> held);

private:
    struct Extent {
        std::uint64_t offset;  // in the file
        std::uint32_t length;
        std::size_t at;  // in memory_, once the pieces are there
    };
    // Before the file may change: reads every piece noted into memory. It may come before
    // `lease_` is set, and so is given the lease.
    void IntoMemory(FileLease& lease);
    // Reads every piece through `lease` into `into`: false, and `into` left empty, where they
    // cannot all be had.
    bool ReadAllWith(FileLease& lease, Bytes& into) const;

    mutable std::mutex mutex_;
    std::vector<Extent> extents_;
    std::uint64_t size_ = 0;
    bool inMemory_ = false;
    bool lost_ = false;  // the pieces could not all be had when the file was about to change
    bool settling_ = false;
    Bytes memory_;
    std::unique_ptr<FileLease> lease_;  // let go first, before what its break reads into; null
                                        // once settled
};

}  // namespace PngDecoder
