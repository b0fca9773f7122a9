#include "platform/system/FileLease.h"

// The Windows build keeps the pixels it paints and never reads a picture's bytes again, so it
// takes no lease.
std::unique_ptr<FileLease> FileLease::Take(std::FILE*, std::function<void(FileLease&)>) {
    return nullptr;
}
