// A hold on an open file's bytes, where the system grants a read lease (Linux): no other open of
// the file for writing, and no truncation of it, goes ahead before the holder has been told and
// has let go. Bytes read under the lease are those the file held when it was taken, so a reader
// may leave them in the file instead of keeping a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

class FileLease {
public:
    // A lease on `file`'s open file. `beforeChange` runs on a thread of the leases' own once the
    // file is about to change, which may be before Take returns, and is given the lease; when it
    // returns, the lease is let go and the change goes ahead.
    // Null where no lease is to be had: on Windows, for a file that is no file of a file system
    // that grants leases, for a user who may not take one, while the file is open for writing, or
    // where it cannot be opened again for the lease.
    static std::unique_ptr<FileLease> Take(std::FILE* file,
                                           std::function<void(FileLease&)> beforeChange);
    virtual ~FileLease() = default;

    // Reads `count` bytes at `offset` of the file: false where they cannot all be read.
    virtual bool ReadAt(std::uint64_t offset, void* into, std::size_t count) = 0;
};
