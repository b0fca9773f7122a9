// A file opened for reading, as a stream a decoder can read from. Opening refuses anything but
// a regular file at once (a FIFO would block, a device would never end) and keeps writers out
// while the file is open, as far as the system allows. Each system opens the file in its own
// folder, posix/ or windows/. The file is closed when the stream goes.
#pragma once

#include <cstdio>
#include <filesystem>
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
    std::FILE* file_ = nullptr;
};
