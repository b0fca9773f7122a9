// Every kind of hostile test.png, each loaded in a process of its own as the main form loads
// it: the right outcome, and a peak memory within a small multiple of what the picture itself
// needs (a tiny picture's run when nothing is shown). Each row's peak and time are printed for
// the record; time is not checked here, it depends on the machine's load.
#include "tests/common/HostileFiles.h"
#include "tests/common/PngChunks.h"
#include "platform/qt/graphics/PngQImage.h"
#include "platform/system/SysUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

using HostileFiles::ZeroChunks;

struct Measured {
    std::string outcome;
    long peakKiB = 0;
    double seconds = 0;
};

// Runs the loader in `folder` and measures the run.
Measured LoadIn(const QString& folder) {
    int out[2];
    if (pipe(out) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        if (chdir(QFile::encodeName(folder).constData()) != 0) _exit(126);
        execl(LOAD_PICTURE, LOAD_PICTURE, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Measured run;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) run.outcome.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto peak = run.outcome.find("\npeak ");
    if (peak != std::string::npos) {
        run.peakKiB = std::atol(run.outcome.c_str() + peak + 6);
        run.outcome.erase(peak);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.outcome += " (ended abnormally)";
    return run;
}

QByteArray Encoded(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QImage Filled(int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// A file written in pieces, each bytes or a run of zeros left as a hole: a gigabyte of chunk
// data then takes no room on disk.
std::function<void(const QString&)> Sparse(std::function<FilePieces()> pieces) {
    return [pieces](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        for (const FilePiece& piece : pieces()) {
            file.write(piece.bytes.data(), qint64(piece.bytes.size()));
            file.seek(file.pos() + qint64(piece.zeros));
        }
    };
}

// A 64 x 64 picture with `inserted` before its end chunk, or after its header.
const QByteArray kPicture64 = Encoded(Filled(64, 64, qRgb(40, 50, 60)));
FilePieces Picture64With(FilePieces inserted, bool afterHeader) {
    return HostileFiles::WithInserted(StdBytes(kPicture64), std::move(inserted), afterHeader);
}

QByteArray PaletteHeader() { return QtBytes(HostileFiles::PaletteHeader()); }
QByteArray TwoColours() { return QtBytes(HostileFiles::TwoColours()); }

struct Row {
    const char* what;
    std::function<void(const QString& path)> make;
    const char* expected;     // the start of the loader's outcome
    qint64 decodedBytes = 0;  // what the shown picture needs
    // A row of the same picture without the extra data: the peak may exceed that row's by a
    // fixed buffer's worth at most.
    const char* samePictureAs = nullptr;
};

// A huge page of the kept bytes' room (where the kernel backs it so), and the piece of image
// data read ahead. Measured: 0.1 MiB above the picture alone, 1.0 MiB where the huge page came.
constexpr long kFixedBufferKiB = 3072;

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

std::function<void(const QString&)> File(std::function<QByteArray()> bytes) {
    return [bytes](const QString& path) { Write(path, bytes()); };
}

const QByteArray kValid = Encoded(Filled(32, 32, qRgb(10, 20, 30)));

TEST(HostileInputTest, EachEndsRightWithinAFewTimesThePicturesMemory) {
    const std::vector<Row> rows = {
        {"tiny valid picture", File([] { return Encoded(Filled(1, 1, qRgb(1, 2, 3))); }),
         "shown 1x1 #FF010203", 4},
        {"4096 x 4096 picture", File([] { return Encoded(Filled(4096, 4096, qRgb(9, 9, 9))); }),
         "shown 4096x4096 #FF090909", 4096 * 4096 * 4},
        {"missing", [](const QString&) {}, "refused EFOpenError"},
        {"dangling link", [](const QString& p) { QFile::link(p + ".nowhere", p); },
         "refused EFOpenError"},
        {"folder", [](const QString& p) { QDir().mkdir(p); }, "refused EFOpenError"},
        {"FIFO", [](const QString& p) { mkfifo(QFile::encodeName(p).constData(), 0600); },
         "refused EFOpenError"},
        {"link to /dev/zero", [](const QString& p) { QFile::link("/dev/zero", p); },
         "refused EFOpenError"},
        {"another format", [](const QString& p) { Filled(8, 8, 0xFF0000FF).save(p, "BMP"); },
         "refused EInvalidGraphic"},
        {"empty", File([] { return QByteArray(); }), "refused EInvalidGraphic"},
        {"the signature's start", File([] { return kValid.left(5); }), "refused EInvalidGraphic"},
        {"cut short", File([] { return kValid.chopped(20); }), "refused EInvalidGraphic"},
        {"2^31 pixels wide", File([] { return PngHeaderOnly(1u << 31, 1); }),
         "refused EInvalidGraphic"},
        {"200000 x 200000", File([] { return PngHeaderOnly(200000, 200000); }),
         "refused EInvalidGraphic"},
        {"zTXt inflating to 64 MB", File([] {
             QByteArray png = kValid;
             return png.insert(33, Chunk("zTXt", QByteArray("Comment\0\0", 9) +
                                                     Compressed(QByteArray(64 << 20, '\0'))));
         }),
         "refused EInvalidGraphic"},
        {"64 x 64 picture", File([] { return kPicture64; }), "shown 64x64 #FF28323C", 64 * 64 * 4},
        // Chunks nobody needs pass through a fixed buffer, whatever their number and size.
        {"64 x 64 after 1 GiB of private chunks",
         Sparse([] { return Picture64With(ZeroChunks("prVt", 128, 8 << 20), true); }),
         "shown 64x64 #FF28323C", 64 * 64 * 4, "64 x 64 picture"},
        {"64 x 64 before 1 GiB of private chunks",
         Sparse([] { return Picture64With(ZeroChunks("prVt", 128, 8 << 20), false); }),
         "shown 64x64 #FF28323C", 64 * 64 * 4, "64 x 64 picture"},
        {"64 x 64 with 1 GiB of IDAT after the stream's end",
         Sparse([] { return Picture64With(ZeroChunks("IDAT", 128, 8 << 20), false); }),
         "shown 64x64 #FF28323C", 64 * 64 * 4, "64 x 64 picture"},
        {"64 x 64 with twenty 1 MiB tRNS",
         Sparse([] { return Picture64With(ZeroChunks("tRNS", 20, 1 << 20), true); }),
         "shown 64x64 #FF28323C", 64 * 64 * 4, "64 x 64 picture"},
        {"64 x 64 with 64 MiB after the stream in its IDAT chunk",
         Sparse([] { return HostileFiles::Picture64WithZerosInItsIdat(64 << 20); }),
         "shown 64x64 #FF28323C", 64 * 64 * 4, "64 x 64 picture"},
        {"64 x 64 with 8 MB of empty blocks after its rows",
         File([] { return QtBytes(HostileFiles::Picture64WithEmptyBlocks(8'000'000)); }),
         "shown 64x64 #FF28323C", 64 * 64 * 4, "64 x 64 picture"},
        {"64 x 64 with one 1 GiB tEXt",
         Sparse([] { return Picture64With(ZeroChunks("tEXt", 1, 1ll << 30), true); }),
         "refused EInvalidGraphic"},
        {"IDAT going on with 300 MB of zeros",
         File([] { return QtBytes(HostileFiles::Picture64InflatingOn(300ll << 20)); }),
         "shown 64x64 #FF7F7F7F", 64 * 64 * 4},
        {"IHDR twice", File([] {
             return PngSignature() + Ihdr(4, 4) + Ihdr(4, 4) + FilledIdat(16, 4, 0) + Iend();
         }),
         "refused EInvalidGraphic"},
        {"APNG", File([] { return QtBytes(HostileFiles::Animated()); }), "shown 4x4 #FFFF0000",
         4 * 4 * 4},
        {"PLTE after IDAT",
         File([] { return PaletteHeader() + FilledIdat(4, 4, 0) + TwoColours() + Iend(); }),
         "refused EInvalidGraphic"},
        {"IEND before IDAT",
         File([] { return PngSignature() + Ihdr(4, 4) + Iend() + FilledIdat(16, 4, 0); }),
         "refused EInvalidGraphic"},
        // An ancillary chunk at fault is left out, as PNG readers do; the picture shows opaque.
        {"tRNS longer than the palette", File([] {
             return PaletteHeader() + TwoColours() + Chunk("tRNS", QByteArray(5, '\x80')) +
                    FilledIdat(4, 4, 0) + Iend();
         }),
         "shown 4x4 #FFFF0000", 4 * 4 * 4},
    };
    long tinyPeakKiB = 0;
    std::map<std::string, long> peaksKiB;
    for (const Row& row : rows) {
        QTemporaryDir folder;
        row.make(folder.filePath("test.png"));
        const Measured run = LoadIn(folder.path());
        if (tinyPeakKiB == 0) tinyPeakKiB = run.peakKiB;
        std::printf("| %s | %s | %ld KiB | %.2f s |\n", row.what,
                    run.outcome.substr(0, run.outcome.find('\n')).c_str(), run.peakKiB,
                    run.seconds);
        EXPECT_EQ(run.outcome.rfind(row.expected, 0), 0u)
            << row.what << ": " << run.outcome << " instead of " << row.expected;
        const long boundKiB = 2 * tinyPeakKiB + 3 * row.decodedBytes / 1024;
        EXPECT_LE(run.peakKiB, boundKiB) << row.what;
        peaksKiB[row.what] = run.peakKiB;
        if (row.samePictureAs) {
            EXPECT_LE(run.peakKiB, peaksKiB.at(row.samePictureAs) + kFixedBufferKiB) << row.what;
        }
    }
}

TEST(HostileInputTest, APictureCutShortAtAnyByteIsRefused) {
    QImage picture = Filled(16, 16, qRgba(200, 100, 50, 128));
    picture.setText("Comment", "after the header");
    QByteArray whole = Encoded(picture);
    for (qsizetype length = 1; length < whole.size(); ++length) {
        std::FILE* file = fmemopen(whole.data(), std::size_t(length), "rb");
        EXPECT_THROW(PngDecoder::LoadImage(file, "cut.png"), EInvalidGraphic)
            << "cut at " << length;
        std::fclose(file);
    }
    std::FILE* file = fmemopen(whole.data(), std::size_t(whole.size()), "rb");
    EXPECT_EQ(PngDecoder::LoadImage(file, "whole.png").image.size(), QSize(16, 16));
    std::fclose(file);
}

}  // namespace
