// Opening a file to read on the system the tests run on: what cannot be read as a file is
// refused with the reason in the user's words, naming the file and its absolute folder, and a
// file is read whole, byte for byte.
#include "platform/system/FileOpenFailure.h"
#include "platform/system/FileStream.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"
#include "tests/common/CaseName.h"
#include "tests/shared/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct RefusalCase {
    const char* what;
    // The folder the file is looked for in, inside the test's folder ("" for that itself).
    const char8_t* folder;
    const char8_t* file;
    bool fileIsAFolder;
    FileOpenFailure::Message expected;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class FileStreamRefusal : public TemporaryFolder,
                          public testing::WithParamInterface<RefusalCase> {};

TEST_P(FileStreamRefusal, NamesTheFileTheFolderAndTheReason) {
    const RefusalCase& c = GetParam();
    const std::filesystem::path folder = *c.folder ? folder_ / c.folder : folder_;
    const std::filesystem::path path = folder / c.file;
    if (c.fileIsAFolder) std::filesystem::create_directory(path);
    std::string message;
    try {
        TFileStream stream(path);
    } catch (const EFOpenError& error) {
        message = error.Message();
    }
    EXPECT_EQ(message, c.expected(Utf8(c.file), Utf8(folder)));
}

const RefusalCase refusalCases[] = {
    {"a folder", u8"", u8"フォルダー.png", true, Messages::FileNotRegular},
    {"a missing file", u8"", u8"無い.png", false, Messages::FileNotFound},
    {"a missing folder on the way", u8"無いフォルダー", u8"test.png", false,
     Messages::FileNotFound},
};
INSTANTIATE_TEST_SUITE_P(FileStreamTest, FileStreamRefusal, testing::ValuesIn(refusalCases),
                         NameByWhat());

class FileStreamTest : public TemporaryFolder {};

// Every byte value, and line ends and the byte that ends a text file on Windows among them: a
// stream opened as text would turn or stop at them.
TEST_F(FileStreamTest, ReadsTheFileWholeByteForByte) {
    std::string bytes = "\x89PNG\r\n\x1a\n line\r\nend\n";
    for (int value = 0; value < 256; ++value) bytes += char(value);
    const std::filesystem::path path = Write(u8"テスト.png", bytes);
    TFileStream stream(path);
    std::string read(bytes.size() + 1, '\0');
    const std::size_t count = std::fread(read.data(), 1, read.size(), stream.File());
    read.resize(count);
    EXPECT_EQ(read, bytes);
    EXPECT_TRUE(std::feof(stream.File()));
}

}  // namespace
