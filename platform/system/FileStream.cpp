#include "FileStream.h"

#include "Messages.h"
#include "SysUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <system_error>

namespace {

// A message naming the file and the folder it was looked for in, absolute, so that a user who
// started the program from elsewhere sees where that was.
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

template <class Message, class... More>
[[noreturn]] void Fail(Message message, const std::filesystem::path& fileName, More... more) {
    std::error_code noFolder;  // the working folder may be gone
    std::filesystem::path absolute = std::filesystem::absolute(fileName, noFolder);
    if (noFolder) absolute = fileName;
    absolute = absolute.lexically_normal();
    throw EFOpenError(message(Utf8(absolute.filename()), Utf8(absolute.parent_path()), more...));
}

[[noreturn]] void FailToOpen(const std::filesystem::path& fileName, int error) {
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

TFileStream::TFileStream(const std::filesystem::path& fileName) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; reads below are on regular files.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
