// A file opened for reading, as a stream a decoder can read from. Opening refuses anything but
// a regular file at once (a FIFO would block, a device would never end), and takes a shared
// lock so that writers that honour locks stay out while it is open, the nearest Linux has to
// denying others write access. The file is closed when the stream goes.
#pragma once

#include <cstdio>
#include <filesystem>

struct flock;

class TFileStream {
public:
    // The call that takes the shared lock, fcntl(F_OFD_SETLK); tests put in one that fails the
    // way a file system without locks does.
    using LockCall = int (*)(int fd, struct flock* lock);
    static LockCall lockCall;

    // Throws EFOpenError naming the file and the reason.
    explicit TFileStream(const std::filesystem::path& fileName);
    ~TFileStream();
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::FILE* File() const { return file_; }

private:
    std::FILE* file_ = nullptr;
};
