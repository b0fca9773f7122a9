// A POSIX file system leaves what a write skips over as a hole by itself.
#include "tests/shared/SparseFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

void WriteSparse(const std::filesystem::path& path, const FilePieces& pieces) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        ADD_FAILURE() << path << ": " << std::strerror(errno);
        return;
    }
    off_t at = 0;
    bool written = true;
    for (const FilePiece& piece : pieces) {
        written = written && pwrite(fd, piece.bytes.data(), piece.bytes.size(), at) ==
                                 ssize_t(piece.bytes.size());
        at += off_t(piece.bytes.size() + piece.zeros);
    }
    written = written && ftruncate(fd, at) == 0;  // the zeros at the end too
    if (!written) ADD_FAILURE() << path << ": " << std::strerror(errno);
    close(fd);
}
