// NTFS leaves holes only in a file marked sparse; elsewhere what a write skips over is written
// as zeros.
#include "tests/shared/SparseFile.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winioctl.h>

void WriteSparse(const std::filesystem::path& path, const FilePieces& pieces) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << path << ": error " << GetLastError();
        return;
    }
    DWORD returned = 0;
    bool written =
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr) != 0;
    LARGE_INTEGER at{};
    for (const FilePiece& piece : pieces) {
        DWORD count = 0;
        written = written && SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
                  WriteFile(file, piece.bytes.data(), DWORD(piece.bytes.size()), &count, nullptr) &&
                  count == piece.bytes.size();
        at.QuadPart += LONGLONG(piece.bytes.size() + piece.zeros);
    }
    // The zeros at the end too.
    written = written && SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    if (!written) ADD_FAILURE() << path << ": error " << GetLastError();
    CloseHandle(file);
}
