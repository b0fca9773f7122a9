// A file opened for reading, as a stream a decoder can read from. Opening refuses anything but
// a regular file at once (a FIFO would block, a device would never end) and keeps writers out
// while the file is open, as far as the system allows. Each system opens the file in its own
// folder, posix/ or windows/. The file is closed when the stream goes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

// A file name the program writes in UTF-8, as the system names files (on Windows a narrow
// string would be read in the ANSI code page).
inline std::filesystem::path PathFromUtf8(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

class TFileStream {
public:
    // Throws EFOpenError naming the file and the reason.
    explicit TFileStream(const std::filesystem::path& fileName);
    ~TFileStream() {
        if (file_) std::fclose(file_);
    }
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::FILE* File() const { return file_; }

private:
    // A PNG's image data comes in chunks of a few KiB: read through a buffer this large, they
    // take a call to the system for every 256 KiB instead of two or three for each chunk, which
    // counts most under Wine. Without the memory for it the stream keeps its own small buffer.
    static constexpr std::size_t kBufferBytes = 256 << 10;
    void BufferLargely() {
        buffer_.reset(new (std::nothrow) char[kBufferBytes]);
        if (buffer_) std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
    }

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // freed after the destructor has closed the stream
};
