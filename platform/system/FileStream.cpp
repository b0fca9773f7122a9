#include "FileStream.h"

#include "Messages.h"
#include "SysUtils.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void FailToOpen(const QString& fileName, int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: throw EFOpenError(Messages::FileNotFound().arg(fileName));
        case EACCES:
        case EPERM: throw EFOpenError(Messages::FileAccessDenied().arg(fileName));
        default:
            throw EFOpenError(Messages::FileOpenFailed().arg(
                fileName, QString::fromLocal8Bit(std::strerror(error))));
    }
}

}  // namespace

TFileStream::LockCall TFileStream::lockCall = [](int fd, struct flock* lock) {
    return ::fcntl(fd, F_OFD_SETLK, lock);
};

TFileStream::TFileStream(const QString& fileName) : fileName_(fileName) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; reads below are on regular files.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) FailToOpen(fileName, errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw EFOpenError(Messages::FileNotRegular().arg(fileName));
    }
    // A shared lock fails while another process holds the file locked for writing. A file
    // system that takes no locks (NFS without its lock service, many FUSE mounts) says so with
    // another error; the file is then read as it is.
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (lockCall(fd, &lock) != 0 && (errno == EAGAIN || errno == EACCES)) {
        ::close(fd);
        throw EFOpenError(Messages::FileLockedForWriting().arg(fileName));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_ = ::fdopen(fd, "rb");
    if (!file_) {
        const int error = errno;
        ::close(fd);
        FailToOpen(fileName, error);
    }
}

TFileStream::~TFileStream() {
    if (file_) std::fclose(file_);  // also drops the lock
}
