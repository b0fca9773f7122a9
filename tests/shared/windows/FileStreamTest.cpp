// Windows keeps writers out by the share mode: a file another handle holds open for writing, or
// without letting others read, is refused as locked, and one held by readers alone is read. A
// pipe is refused as no regular file.
#include "platform/system/FileStream.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"
#include "tests/common/CaseName.h"
#include "tests/shared/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

struct SharingCase {
    const char* what;
    // How the other handle holds the file.
    DWORD access;
    DWORD shareMode;
    bool refused;
};

void PrintTo(const SharingCase& c, std::ostream* os) { *os << c.what; }

class FileSharingTest : public TemporaryFolder, public testing::WithParamInterface<SharingCase> {};

TEST_P(FileSharingTest, OnlyAHolderThatKeepsReadersOrWritesRefusesTheFile) {
    const SharingCase& c = GetParam();
    const std::filesystem::path path = Write(u8"テスト.png", "\x89PNG");
    const HANDLE other = CreateFileW(path.c_str(), c.access, c.shareMode, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE) << GetLastError();
    std::string message;
    std::string read;
    try {
        TFileStream stream(path);
        read.resize(8);
        read.resize(std::fread(read.data(), 1, read.size(), stream.File()));
    } catch (const EFOpenError& error) {
        message = error.Message();
    }
    CloseHandle(other);
    if (c.refused) {
        EXPECT_EQ(message, Messages::FileLockedForWriting(Utf8(path.filename()), Utf8(folder_)));
    } else {
        EXPECT_EQ(message, "");
        EXPECT_EQ(read, "\x89PNG");
    }
}

const SharingCase sharingCases[] = {
    {"held without sharing", GENERIC_READ, 0, true},
    {"held for writing letting others read", GENERIC_WRITE, FILE_SHARE_READ, true},
    {"held for writing letting others read and write", GENERIC_WRITE,
     FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    {"held for reading letting others read", GENERIC_READ, FILE_SHARE_READ, false},
};
INSTANTIATE_TEST_SUITE_P(FileStreamTest, FileSharingTest, testing::ValuesIn(sharingCases),
                         NameByWhat());

// A handle the file system does not back, a pipe here, is no regular file however it opens.
// The folder a pipe's name gives is the path library's affair: only the file's name is checked.
TEST(WindowsFileStreamTest, RefusesAPipe) {
    const std::wstring name = L"stripview-test-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring path = L"\\\\.\\pipe\\" + name;
    const HANDLE pipe =
        CreateNamedPipeW(path.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE) << GetLastError();
    std::string message;
    try {
        TFileStream stream(path);
    } catch (const EFOpenError& error) {
        message = error.Message();
    }
    CloseHandle(pipe);
    const std::string folderMark = "\x01";
    const std::string expected = Messages::FileNotRegular(Utf8(name), folderMark);
    const std::size_t folder = expected.find(folderMark);
    ASSERT_NE(folder, std::string::npos);
    EXPECT_TRUE(message.starts_with(expected.substr(0, folder))) << message;
    EXPECT_TRUE(message.ends_with(expected.substr(folder + folderMark.size()))) << message;
}

}  // namespace
