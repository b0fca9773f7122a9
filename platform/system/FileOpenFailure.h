// The errors opening a file ends with, on every system: each names the file and the absolute
// folder it was looked for in, so that a user who started the program from elsewhere sees where
// that was.
#pragma once

#include <filesystem>
#include <string>

namespace FileOpenFailure {

using Message = std::string (*)(const std::string& file, const std::string& folder);

// Throws EFOpenError with `message` for `fileName`.
[[noreturn]] void Throw(Message message, const std::filesystem::path& fileName);

// Throws EFOpenError giving the system's reason for its error code `systemError`.
[[noreturn]] void ThrowWithReason(const std::filesystem::path& fileName, int systemError);

}  // namespace FileOpenFailure
