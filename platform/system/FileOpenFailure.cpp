/*
 * Turns a path that would not open into an EFOpenError. FileAndFolder splits the path into the two
 * names, and both throwing functions hand them to a message function: the caller's choice, or the
 * one that takes an error code.
 */
#include "FileOpenFailure.h"

#include "Messages.h"
#include "SysUtils.h"

#include <system_error>
#include <utility>

namespace FileOpenFailure {

namespace {

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The file's name and its absolute folder, in UTF-8.
std::pair<std::string, std::string> FileAndFolder(const std::filesystem::path& fileName) {
    std::error_code noFolder;  // the working folder may be gone
    std::filesystem::path absolute = std::filesystem::absolute(fileName, noFolder);
    // The name is then split as given, so "a.png" leaves the folder empty.
    if (noFolder) absolute = fileName;
    // Works on the text alone, without following links: /home/a/../b.png gives the folder /home
    // and the file b.png.
    absolute = absolute.lexically_normal();
    return {Utf8(absolute.filename()), Utf8(absolute.parent_path())};
}

}  // namespace

void Throw(Message message, const std::filesystem::path& fileName) {
    const auto [file, folder] = FileAndFolder(fileName);
    throw EFOpenError(message(file, folder));
}

void ThrowWithReason(const std::filesystem::path& fileName, int systemError) {
    const auto [file, folder] = FileAndFolder(fileName);
    throw EFOpenError(Messages::FileOpenFailed(file, folder, systemError));
}

}  // namespace FileOpenFailure
