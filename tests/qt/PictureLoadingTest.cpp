// Opening and decoding test.png: what is refused, and why, in the user's words.
#include "tests/common/DrawnPicture.h"
#include "tests/common/LatinWords.h"
#include "platform/graphics/TPicture.h"
#include "platform/graphics/TPngImage.h"
#include "platform/qt/graphics/PngQImage.h"
#include "platform/system/SysUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A PNG whose header claims the given size, with no image data behind it.
QByteArray PngHeaderOnly(quint32 width, quint32 height) {
    // Type and data are built as one array because a PNG chunk's CRC covers both of them, but not
    // the length in front.
    QByteArray ihdr("IHDR");
    for (quint32 v : {width, height}) {
        // PNG stores numbers with the high byte first: 200000 is 0x00030D40 and goes out as 00 03
        // 0D 40.
        for (int shift = 24; shift >= 0; shift -= 8) ihdr.append(char(v >> shift));
    }
    // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods 0. With
    // the two sizes that makes 13 bytes of data, the 0x0d written as the length below.
    ihdr.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(ihdr.constData()), ihdr.size());
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The explicit length 4 is needed: the literal begins with zero bytes and would otherwise be
    // taken as an empty string.
    png.append(QByteArray("\0\0\0\x0d", 4)).append(ihdr);
    for (int shift = 24; shift >= 0; shift -= 8) png.append(char(crc >> shift));
    return png;
}

// Each test gets a fixture of its own, and so an empty folder that is deleted with its contents
// when the test ends.
class PictureLoadingTest : public testing::Test {
protected:
    QString Path(const char* name) const { return dir_.filePath(name); }
    // The file is closed as `file` goes out of scope, so the bytes are on hand for a reader once
    // this returns. Returning the full path lets the case tables call it in place.
    QString Write(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The message of the E that loading `path` raises, or "" when it loads.
    template <class E>
    QString ErrorOf(const QString& path) {
        try {
            TPngImage png;
            png.LoadFromFile(path.toStdString());
        } catch (const E& error) {
            // Handlers are tried in order, so E has to come before the general Exception. Any
            // other Exception comes back with a prefix instead of being thrown on, which lets a
            // test check that a file got past one kind of refusal and failed later.
            return QString::fromStdString(error.Message());
        } catch (const Exception& other) {
            return QString::fromStdString("(another kind of error) " + other.Message());
        }
        return {};
    }

    QTemporaryDir dir_;
};

TEST_F(PictureLoadingTest, RefusesWhatIsNoRegularFileAtOnce) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    ASSERT_EQ(mkfifo(Path("fifo").toLocal8Bit(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", Path("zero-link")));
    // The target is never created, so following the link ends at a missing file.
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("dangling-link")));
    ASSERT_TRUE(QFile::link(Path("loop-link"), Path("loop-link")));
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"missing", "見つかりません"},
        {"dangling-link", "見つかりません"},
        {"folder", "通常のファイルではない"},
        {"fifo", "通常のファイルではない"},       // would block in open() without O_NONBLOCK
        {"zero-link", "通常のファイルではない"},  // would read without end
        {"loop-link", "シンボリックリンクをたどる回数が多すぎます"},
        {"n%1-%2", "見つかりません"},  // a name holding placeholders stays as it is
    };
    for (const Case& c : cases) {
        const QString message = ErrorOf<EFOpenError>(Path(c.name));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << message.toStdString();
        // The name is put in by a single arg() call, so the %1 and %2 inside "n%1-%2" are not
        // replaced in the expected text either.
        EXPECT_TRUE(message.contains(QString::fromUtf8("\"%1\"").arg(c.name)))
            << "names the file: " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8("\"%1\"").arg(dir_.path())))
            << "names the folder: " << message.toStdString();
        EXPECT_EQ(LatinWords(message, {c.name, dir_.path()}), QStringList()) << c.name;
    }
}

TEST_F(PictureLoadingTest, RefusesAFileAnotherProcessHoldsForWriting) {
    const QString path = Write("test.png", PngHeaderOnly(1, 1));
    // A write lock needs a descriptor that is open for writing.
    const int writer = open(path.toLocal8Bit(), O_RDWR);
    // Zeroed fields mean a lock from offset 0 with length 0, which is the whole file; F_OFD_SETLK
    // also requires l_pid to be 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    // An open file description lock conflicts even with another open() in the same process, so the
    // test can play the other process itself. A classic F_SETLK lock belongs to the process and
    // would not stand in its own way.
    ASSERT_EQ(fcntl(writer, F_OFD_SETLK, &lock), 0);
    EXPECT_TRUE(ErrorOf<EFOpenError>(path).contains(QString::fromUtf8("書き込み用")));
    close(writer);
    // Closing the descriptor dropped the lock. The file now opens, but it is a header without
    // image data, so loading still fails, with an error that is not EFOpenError.
    EXPECT_TRUE(ErrorOf<EFOpenError>(path).startsWith("(another kind of error)"))
        << "opens once the writer is gone";
}

TEST_F(PictureLoadingTest, RefusesAnUnreadableFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const QString path = Write("test.png", PngHeaderOnly(1, 1));
    chmod(path.toLocal8Bit(), 0);
    const QString message = ErrorOf<EFOpenError>(path);
    EXPECT_TRUE(message.contains(QString::fromUtf8("アクセス権")));
    EXPECT_EQ(LatinWords(message, {"test.png", dir_.path()}), QStringList());
}

TEST_F(PictureLoadingTest, RefusesWhatIsNoUsablePng) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(Path("red.png"), "PNG"));
    // Where Qt cannot write GIF, a BMP under the same name does as well: the case only needs bytes
    // that are not PNG.
    ASSERT_TRUE(picture.save(Path("red.gif"), "GIF") || picture.save(Path("red.gif"), "BMP"));
    QFile red(Path("red.png"));
    ASSERT_TRUE(red.open(QIODevice::ReadOnly));
    const QByteArray whole = red.readAll();
    struct Case {
        const char* what;
        QString path;
        const char* says;
    };
    // Five bytes of the signature count as a cut-off PNG, no bytes at all as no PNG. The last 12
    // bytes of the file are the IEND chunk, so cutting 20 also takes 8 from the chunk before it.
    // At 4 bytes a pixel, 200000 x 200000 would need 160 GB, but 2000000 x 1 only 8 MB, so that
    // one is refused for its width alone.
    const Case cases[] = {
        {"another format", Path("red.gif"), "PNG 画像ではありません"},
        {"text", Write("text.png", "hello"), "PNG 画像ではありません"},
        {"empty", Write("empty.png", ""), "PNG 画像ではありません"},
        {"only the signature's start", Write("start.png", whole.left(5)), "途中で終わっています"},
        {"cut short", Write("short.png", whole.left(whole.size() - 20)), "途中で終わっています"},
        {"flipped bit in the data",
         Write("flipped.png",
               [&] {
                   QByteArray b = whole;
                   // The data starts 4 bytes after the type's first letter and opens with the
                   // two-byte zlib header, so +6 is the first byte of the deflate stream. The
                   // chunk's CRC no longer fits either, yet the message expected is the one about
                   // the filter.
                   b[b.indexOf("IDAT") + 6] = char(b[b.indexOf("IDAT") + 6] ^ 0x10);
                   return b;
               }()),
         "フィルターが不正です"},
        {"damaged checksum of the header",
         Write("crc.png",
               [&] {
                   QByteArray b = whole;
                   b[8 + 8 + 13] = char(b[8 + 8 + 13] ^ 0x01);  // the first byte of IHDR's CRC
                   return b;
               }()),
         "チェックサムが一致しません"},
        {"too large for memory", Write("huge.png", PngHeaderOnly(200000, 200000)), "大きすぎて"},
        {"beyond a side's limit", Write("wide.png", PngHeaderOnly(2000000, 1)), "大きすぎて"},
    };
    for (const Case& c : cases) {
        const QString message = ErrorOf<EInvalidGraphic>(c.path);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
            << c.what << ": " << message.toStdString();
        EXPECT_EQ(LatinWords(message, {c.path}), QStringList()) << c.what;
    }
}

TEST_F(PictureLoadingTest, RefusesAPictureOverTheMemoryBudget) {
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(Path("test.png"), "PNG"));
    std::FILE* file = std::fopen(Path("test.png").toLocal8Bit(), "rb");
    ASSERT_TRUE(file);
    PngDecoder::Limits limits;
    // One byte less than the 40000 the pixels take at 4 bytes each; the exact amount further down
    // must pass, so the budget is inclusive.
    limits.budget = 100 * 100 * 4 - 1;
    EXPECT_THROW(PngDecoder::LoadImage(file, "test.png", limits), EInvalidGraphic);
    // The refused attempt has moved the read position, and the second one needs the signature
    // again. The stream stays the test's own and is closed here, not by the decoder.
    std::rewind(file);
    limits.budget = 100 * 100 * 4;
    EXPECT_EQ(PngDecoder::LoadImage(file, "test.png", limits).image.size(), QSize(100, 100));
    std::fclose(file);
}

TEST_F(PictureLoadingTest, RefusesAnAncillaryChunkOverItsLimit) {
    // A text chunk of 9 MB, over the 8 MB a chunk may have.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.setText("Comment", QString(9 << 20, 'x'));
    ASSERT_TRUE(picture.save(Path("test.png"), "PNG"));
    EXPECT_TRUE(ErrorOf<EInvalidGraphic>(Path("test.png"))
                    .contains(QString::fromUtf8("付加データが大きすぎて")));
}

// A chunk: length, type, data, CRC.
QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk;
    // The length counts the data alone, without type and CRC: 300 bytes give 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) chunk.append(char(data.size() >> shift));
    const QByteArray body = type + data;
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), body.size());
    chunk.append(body);
    for (int shift = 24; shift >= 0; shift -= 8) chunk.append(char(crc >> shift));
    return chunk;
}

TEST_F(PictureLoadingTest, RefusesACompressedTextThatInflatesBeyondItsLimit) {
    // 64 MB of zeros in a zTXt chunk of some 64 KB, before a valid 1 x 1 picture.
    QByteArray zeros(64 << 20, '\0');
    // The bound is the worst case, so the buffer cannot be too small. compress2 then replaces
    // packedSize with the real size, and truncating to it keeps the unused tail out of the chunk.
    uLongf packedSize = compressBound(zeros.size());
    QByteArray packed(int(packedSize), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                        reinterpret_cast<const Bytef*>(zeros.constData()), zeros.size(), 9),
              Z_OK);
    packed.truncate(int(packedSize));
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    ASSERT_TRUE(pixel.save(Path("pixel.png"), "PNG"));
    QFile file(Path("pixel.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray png = file.readAll();
    // IHDR must be the first chunk, so the text goes right behind it: 8 bytes of signature, then 4
    // + 4 + 13 + 4 for the header chunk, which is offset 33.
    const int afterHeader = 8 + 25;
    // The 9 bytes are the keyword, its terminating zero and compression method 0.
    png.insert(afterHeader, Chunk("zTXt", QByteArray("Comment\0\0", 9) + packed));
    const QString message = ErrorOf<EInvalidGraphic>(Write("bomb.png", png));
    EXPECT_TRUE(message.contains(QString::fromUtf8("付加データが大きすぎて")))
        << message.toStdString();
}

// What the process holds in memory, in KiB.
long ResidentKiB() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    // The first two fields are the total and the resident size, in pages. A failed read leaves 0.
    if (statm && std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    if (statm) std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(PictureLoadingTest, CopiesOfAPictureShareItsPixels) {
    QImage picture(2048, 2048, QImage::Format_ARGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(Path("test.png"), "PNG"));
    TPngImage png;
    png.LoadFromFile(Path("test.png").toStdString());
    // Taken after loading, so the decoded pixels of `png` are already counted and only what the
    // copy adds shows up.
    const long before = ResidentKiB();
    TPicture holder;
    holder.SetGraphic(&png);
    // Pixels of its own would take 16 MiB.
    EXPECT_LT(ResidentKiB() - before, 1024);
    const auto* copy = dynamic_cast<const TPngImage*>(holder.Graphic());
    ASSERT_TRUE(copy) << "the copy is of the same class";
    EXPECT_EQ(Drawn(*copy, QRect(0, 0, 8, 8)), Drawn(png, QRect(0, 0, 8, 8)));
}

}  // namespace
