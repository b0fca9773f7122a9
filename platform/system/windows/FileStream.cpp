// Opening on Windows: the share mode lets others read but not write while the file is open,
// and a handle the file system does not back (a pipe, a console) is not a regular file.
#include "platform/system/FileStream.h"

#include "platform/system/FileOpenFailure.h"
#include "platform/system/Messages.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <cerrno>

namespace {

[[noreturn]] void FailToOpen(const std::filesystem::path& fileName, DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: FileOpenFailure::Throw(Messages::FileNotFound, fileName);
        case ERROR_ACCESS_DENIED: {
            // Opening a folder as a file is refused as access denied.
            const DWORD attributes = GetFileAttributesW(fileName.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                FileOpenFailure::Throw(Messages::FileNotRegular, fileName);
            }
            FileOpenFailure::Throw(Messages::FileAccessDenied, fileName);
        }
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: FileOpenFailure::Throw(Messages::FileLockedForWriting, fileName);
        default: FileOpenFailure::ThrowWithReason(fileName, int(error));
    }
}

}  // namespace

TFileStream::TFileStream(const std::filesystem::path& fileName) {
    const HANDLE handle = CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) FailToOpen(fileName, GetLastError());
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        FileOpenFailure::Throw(Messages::FileNotRegular, fileName);
    }
    // The descriptor owns the handle from here on, and the stream the descriptor.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        FailToOpen(fileName, ERROR_TOO_MANY_OPEN_FILES);
    }
    file_ = _fdopen(fd, "rb");
    if (!file_) {
        const DWORD error = errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_TOO_MANY_OPEN_FILES;
        _close(fd);
        FailToOpen(fileName, error);
    }
    BufferLargely();
}
