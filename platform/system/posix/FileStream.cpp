// Opening on POSIX systems: a shared lock keeps out writers that honour locks, the nearest
// Linux has to denying others write access.
#include "platform/system/FileStream.h"

#include "FileLockCall.h"
#include "platform/system/FileOpenFailure.h"
#include "platform/system/Messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

[[noreturn]] void FailToOpen(const std::filesystem::path& fileName, int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: FileOpenFailure::Throw(Messages::FileNotFound, fileName);
        case EACCES:
        case EPERM: FileOpenFailure::Throw(Messages::FileAccessDenied, fileName);
        default: FileOpenFailure::ThrowWithReason(fileName, error);
    }
}

}  // namespace

FileLockCall fileLockCall = [](int fd, struct flock* lock) {
    return ::fcntl(fd, F_OFD_SETLK, lock);
};

TFileStream::TFileStream(const std::filesystem::path& fileName) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; reads below are on regular files.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) FailToOpen(fileName, errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        FileOpenFailure::Throw(Messages::FileNotRegular, fileName);
    }
    // A shared lock fails while another process holds the file locked for writing. A file
    // system that takes no locks (NFS without its lock service, many FUSE mounts) says so with
    // another error; the file is then read as it is.
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (fileLockCall(fd, &lock) != 0 && (errno == EAGAIN || errno == EACCES)) {
        ::close(fd);
        FileOpenFailure::Throw(Messages::FileLockedForWriting, fileName);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "rb");  // closing it also drops the lock
    if (!file_) {
        const int error = errno;
        ::close(fd);
        FailToOpen(fileName, error);
    }
    BufferLargely();
}
