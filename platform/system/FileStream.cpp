#include "FileStream.h"

#include "Messages.h"
#include "SysUtils.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

// A message naming the file and the folder it was looked for in, absolute, so that a user who
// started the program from elsewhere sees where that was.
template <class Message, class... More>
[[noreturn]] void Fail(Message message, const QString& fileName, More... more) {
    const QFileInfo info(fileName);
    throw EFOpenError(
        message(info.fileName().toStdString(), info.absolutePath().toStdString(), more...));
}

[[noreturn]] void FailToOpen(const QString& fileName, int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: Fail(Messages::FileNotFound, fileName);
        case EACCES:
        case EPERM: Fail(Messages::FileAccessDenied, fileName);
        default: Fail(Messages::FileOpenFailed, fileName, error);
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
        Fail(Messages::FileNotRegular, fileName);
    }
    // A shared lock fails while another process holds the file locked for writing. A file
    // system that takes no locks (NFS without its lock service, many FUSE mounts) says so with
    // another error; the file is then read as it is.
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (lockCall(fd, &lock) != 0 && (errno == EAGAIN || errno == EACCES)) {
        ::close(fd);
        Fail(Messages::FileLockedForWriting, fileName);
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
