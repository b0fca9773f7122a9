// A picture too large to be held whole beside the window's buffer leaves its image data in its
// file for good, held under a lease, and decodes again from there; once another program opens the
// file to change it, the image data is brought into memory first, and the picture decodes again
// as it was. A smaller large picture has it brought into memory once shown, and lets the file go.
// Where no lease is to be had, the image data is kept in memory as for any picture.
#include "platform/png/ImageDataInFile.h"
#include "platform/system/FileStream.h"
#include "platform/system/SysUtils.h"
#include "tests/common/PngFiles.h"
#include "tests/shared/DecodedPicture.h"
#include "tests/shared/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// An RGB picture whose rows hold four values, so that the file is a quarter of its rows, in
// IDAT chunks of 1 MiB, each read in pieces.
struct LargePicture {
    std::string png;
    std::size_t streamBytes;
};
LargePicture MakePicture(std::uint32_t width, std::uint32_t height) {
    std::string raw;
    raw.reserve(std::size_t(height) * (1 + width * 3));
    std::uint32_t seed = 7;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += char(y % 5);
        for (std::uint32_t i = 0; i < width * 3; ++i) {
            seed = seed * 1103515245u + 12345u;
            raw += char((seed >> 30) * 40);
        }
    }
    // At level 1: level 9 takes some seconds over these rows.
    const std::string stream = PngFiles::Compressed(raw, 1);
    return LargePicture{PngFiles::Signature() + PngFiles::Ihdr(width, height, 2) +
                            PngFiles::InChunks(stream, 1 << 20) + PngFiles::Iend(),
                        stream.size()};
}
// 4200 x 4100: 69 MB decoded, beyond the 64 MiB a picture is held whole up to; a 17 MB file.
const LargePicture& Large() {
    static const LargePicture picture = MakePicture(4200, 4100);
    return picture;
}
// 2100 x 2100: 17.6 MB decoded, held whole, yet beyond the 16 MiB from which the image data is
// left in the file while the picture is first decoded.
const LargePicture& Medium() {
    static const LargePicture picture = MakePicture(2100, 2100);
    return picture;
}

std::vector<std::uint8_t> DecodedAgain(const DecodedPicture& picture) {
    std::vector<std::uint8_t> again(picture.pixels.size());
    PngDecoder::RowDecoder rows(picture.kept, "test.png");
    rows.Rows(0, PngDecoder::PixelRows{again.data(), std::size_t(picture.width) * 4, picture.width,
                                       picture.height});
    return again;
}

// Writes over the whole file: the first bytes of its image data, and its end cut off.
void Overwrite(int fd) {
    const std::string junk(1 << 20, '\x5A');
    ASSERT_EQ(pwrite(fd, junk.data(), junk.size(), 100), ssize_t(junk.size()));
    ASSERT_EQ(ftruncate(fd, 2 << 20), 0);
}

// Whether this file system grants this user a lease on `path`.
bool LeasesHere(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool granted = fd >= 0 && fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    if (fd >= 0) close(fd);
    return granted;
}

class ImageDataInFileTest : public TemporaryFolder {};

TEST_F(ImageDataInFileTest, DecodesAgainFromTheFileAndAsItWasOnceTheFileChanges) {
    const auto path = Write("test.png", Large().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    const DecodedPicture picture = DecodePicture(path);
    ASSERT_EQ(picture.decodedBy, PngDecoder::ImageDataPath::Fastest);
    ASSERT_TRUE(picture.kept.inFile);
    // In memory, the chunks before the image data and a stand-in's; the stream in the file.
    EXPECT_LT(picture.kept.png->size(), 1024u);
    EXPECT_EQ(PngDecoder::KeptBytes(picture.kept) - picture.kept.png->size(), Large().streamBytes);
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);

    // The lease holds the open back and is broken by it; the open goes ahead once the image
    // data is in memory.
    EXPECT_EQ(open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    Overwrite(writer);
    close(writer);
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);
}

TEST_F(ImageDataInFileTest, KeepsTheImageDataWhereTheFileIsOpenForWriting) {
    const auto path = Write("test.png", Large().png);
    const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const DecodedPicture picture = DecodePicture(path);
    EXPECT_EQ(picture.decodedBy, PngDecoder::ImageDataPath::Fastest);
    EXPECT_FALSE(picture.kept.inFile);
    EXPECT_GT(picture.kept.png->size(), Large().streamBytes);
    Overwrite(writer);
    close(writer);
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);
}

// Whether `path` can be opened for writing without waiting: no lease holds it.
bool OpensForWritingAtOnce(const std::filesystem::path& path) {
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) close(writer);
    return writer >= 0;
}

TEST_F(ImageDataInFileTest, SettledInMemoryTheFileIsLetGoAndDecodesAgainAsItWas) {
    const auto path = Write("test.png", Large().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    const DecodedPicture picture = DecodePicture(path);
    ASSERT_TRUE(picture.kept.inFile);
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);
    picture.kept.inFile->Settle();
    EXPECT_TRUE(OpensForWritingAtOnce(path)) << std::strerror(errno);
    const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    Overwrite(writer);
    close(writer);
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);
}

// Whether the system lists a lease of this process on `path`'s file (/proc/locks), which asking
// by an open for writing would break. By inode and process: the device /proc/locks gives is not
// always the one stat gives (btrfs's subvolumes).
bool LeaseListed(const std::filesystem::path& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return false;
    const std::string inode = ":" + std::to_string(file.st_ino);
    const std::string self = std::to_string(getpid());
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, state, mode, pid, at;
        fields >> number >> kind >> state >> mode >> pid >> at;
        if (kind == "LEASE" && pid == self && at.size() > inode.size() &&
            at.compare(at.size() - inode.size(), inode.size(), inode) == 0)
            return true;
    }
    return false;
}

// What the program does once the picture is shown and let go.
TEST_F(ImageDataInFileTest, APictureHeldWholeIsSettledOnceLetGo) {
    const auto path = Write("test.png", Medium().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    const DecodedPicture picture = DecodePicture(path);
    ASSERT_EQ(picture.decodedBy, PngDecoder::ImageDataPath::Fastest);
    ASSERT_TRUE(picture.kept.inFile);
    ASSERT_TRUE(LeaseListed(path));
    ASSERT_TRUE(PngDecoder::SettleImageData(picture.kept));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (LeaseListed(path) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0) << "the lease is still held after 30 s";
    Overwrite(writer);
    close(writer);
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);
}

// Whether this process has `path` open.
bool OpenHere(const std::filesystem::path& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == path) return true;
    }
    return false;
}

// A break read the image data into memory already: settling only lets the file go.
TEST_F(ImageDataInFileTest, SettlingAfterABreakLetsTheFileGo) {
    const auto path = Write("test.png", Medium().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    const DecodedPicture picture = DecodePicture(path);
    ASSERT_TRUE(picture.kept.inFile);
    const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    Overwrite(writer);
    close(writer);
    EXPECT_TRUE(OpenHere(path));
    picture.kept.inFile->Settle();
    EXPECT_FALSE(OpenHere(path));
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);
}

// Beyond the 64 MiB held whole, the image data stays in the file for good.
TEST_F(ImageDataInFileTest, APictureTooLargeToBeHeldWholeIsNotSettled) {
    const auto path = Write("test.png", Large().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    const DecodedPicture picture = DecodePicture(path);
    ASSERT_TRUE(picture.kept.inFile);
    EXPECT_FALSE(PngDecoder::SettleImageData(picture.kept));
    EXPECT_TRUE(LeaseListed(path));
}

// Whether a write lock on the whole file is granted to `fd`, as programs that honour locks take.
bool WriteLockTaken(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

TEST_F(ImageDataInFileTest, AWriterLocksTheFileOnceTheLeaseIsBroken) {
    const auto path = Write("test.png", Large().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    const DecodedPicture picture = DecodePicture(path);
    ASSERT_TRUE(picture.kept.inFile);
    // The stream's shared lock went with the stream; the lease, with its break.
    const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_TRUE(WriteLockTaken(writer)) << std::strerror(errno);
    close(writer);
    EXPECT_TRUE(DecodedAgain(picture) == picture.pixels);
}

TEST_F(ImageDataInFileTest, TheLeaseGoesWithItsHolderWhileTheFileIsStillOpen) {
    const auto path = Write("test.png", Large().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    TFileStream stream(path);
    auto held = PngDecoder::ImageDataInFile::Hold(stream.File());
    ASSERT_TRUE(held);
    held.reset();
    EXPECT_TRUE(OpensForWritingAtOnce(path)) << std::strerror(errno);
}

// Another program writes into the image data and is done as the header is judged, before the
// lease is taken: what the stream had read of the file by then is not what the lease holds.
TEST_F(ImageDataInFileTest, AFileChangedBeforeTheLeaseIsDecodedAsTheLeaseHoldsIt) {
    const auto path = Write("test.png", Large().png);
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    TFileStream stream(path);
    std::vector<std::uint8_t> pixels;
    const auto allocate = [&](std::uint32_t width, std::uint32_t height) {
        const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string junk(4096, '\x11');
        EXPECT_EQ(pwrite(writer, junk.data(), junk.size(), 100 << 10), ssize_t(junk.size()));
        close(writer);
        pixels.resize(std::size_t(width) * height * 4);
        return PngDecoder::PixelRows{pixels.data(), std::size_t(width) * 4, width, height};
    };
    EXPECT_THROW(PngDecoder::Load(stream.File(), "test.png", allocate), EInvalidGraphic);
}

// The image data left in the file is counted against the same room as when it is kept: a stream
// in chunks so small that their heads and CRCs outgrow it is left to libspng either way.
TEST_F(ImageDataInFileTest, TakesTheSamePathWhetherALeaseIsHadOrNot) {
    constexpr std::uint32_t kWidth = 4200, kHeight = 4100;
    std::string raw;
    raw.reserve(std::size_t(kHeight) * (1 + kWidth * 3));
    for (std::uint32_t y = 0; y < kHeight; ++y) {
        raw += char(0);
        for (std::uint32_t i = 0; i < kWidth * 3; ++i) raw += char((i * 7 + y) & 0xFF);
    }
    const auto path = Write("test.png", PngFiles::Signature() + PngFiles::Ihdr(kWidth, kHeight, 2) +
                                            PngFiles::InChunks(PngFiles::Compressed(raw, 0), 256) +
                                            PngFiles::Iend());
    if (!LeasesHere(path)) GTEST_SKIP() << "no lease is granted on " << folder_;
    const DecodedPicture leased = DecodePicture(path);
    const int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const DecodedPicture kept = DecodePicture(path);
    close(writer);
    EXPECT_EQ(leased.decodedBy, PngDecoder::ImageDataPath::Libspng);
    EXPECT_EQ(kept.decodedBy, PngDecoder::ImageDataPath::Libspng);
    EXPECT_TRUE(leased.pixels == kept.pixels);
}

}  // namespace
