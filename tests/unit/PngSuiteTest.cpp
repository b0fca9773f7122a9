// Every picture of the PNG test suite: the valid ones decode to the reference pixels, the
// corrupt ones (names starting with x) are refused.
#include "platform/graphics/TGraphic.h"
#include "platform/system/SysUtils.h"
#include "tests/common/DrawnPicture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kSuite = QStringLiteral(PNGSUITE_DIR);

// File names as standard strings, so that a test's parameter prints as its name.
std::vector<std::string> SuitePictures() {
    // A directory that is missing or unreadable gives an empty list here rather than an error,
    // which is why the number of pictures is checked in a test of its own.
    std::vector<std::string> names;
    for (const QString& name : QDir(kSuite + "/png").entryList({"*.png"}, QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

// The suite's reference samples as one flat array, four numbers (red, green, blue, alpha) a pixel,
// row by row. A file that cannot be opened gives an empty array, which the caller uses to tell
// that a picture has no "_to8" reference.
QJsonArray Reference(const QString& name) {
    QFile file(kSuite + "/json/" + name + ".json");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

int BitDepth(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // The byte lies at a fixed place: 8 bytes of signature, 4 of chunk length, 4 of chunk type, 4
    // of width and 4 of height come before it. The file must hold at least 25 bytes; the caller
    // asks only after the picture has been decoded.
    return static_cast<unsigned char>(file.read(25).at(24));  // IHDR's bit depth
}

class PngSuiteTest : public testing::TestWithParam<std::string> {};

TEST(PngSuiteFilesTest, AreThere) {
    EXPECT_EQ(SuitePictures().size(), 175u)
        << "PNG test suite expected in " << kSuite.toStdString();
}

TEST_P(PngSuiteTest, DecodesToTheReferenceOrIsRefused) {
    const QString file = QString::fromStdString(GetParam());
    const QString name = file.chopped(4);
    const QString path = kSuite + "/png/" + file;
    TPngImage png;
    if (file.startsWith('x')) {
        EXPECT_THROW(png.LoadFromFile(path), EInvalidGraphic);
        return;
    }
    ASSERT_NO_THROW(png.LoadFromFile(path));
    const QImage image = Drawn(png);

    // 16-bit pictures are compared with their 8-bit reduction: exact where it is rounded here,
    // within one of the reduction another decoder made.
    const bool deep = BitDepth(path) == 16;
    QJsonArray reference = Reference(deep ? name + "_to8" : name);
    const bool reduceHere = deep && reference.isEmpty();
    if (reduceHere) reference = Reference(name);
    // Must hold before the loops index the array. A reference that could not be read has size 0
    // and stops the test here.
    ASSERT_EQ(reference.size(), qsizetype(image.width()) * image.height() * 4)
        << name.toStdString();
    const int tolerance = deep && !reduceHere ? 1 : 0;

    int mismatches = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int rgba[4];
            for (int c = 0; c < 4; ++c) {
                const int v = reference[(qsizetype(y) * image.width() + x) * 4 + c].toInt();
                // Rounds to the nearest: 129 * 255 + 32767 = 65662 gives 1, where the high byte of
                // 129 would be 0.
                rgba[c] = reduceHere ? (v * 255 + 32767) / 65535 : v;
            }
            // The references hold straight alpha, while the drawn pixels are compared
            // premultiplied. A fully transparent pixel thus counts as 0 whatever colour its
            // reference names.
            const QRgb expected = qPremultiply(qRgba(rgba[0], rgba[1], rgba[2], rgba[3]));
            const QRgb actual = row[x];
            const bool close = std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
                               std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
                               std::abs(qBlue(actual) - qBlue(expected)) <= tolerance &&
                               std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
            // The counter moves only on a mismatch, and only the first three are printed, so a
            // wholly wrong picture does not flood the log.
            if (!close && mismatches++ < 3) {
                ADD_FAILURE() << name.toStdString() << " at " << x << "," << y << ": got "
                              << std::hex << actual << " expected " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Suite, PngSuiteTest, testing::ValuesIn(SuitePictures()),
                         [](const auto& info) {
                             // Drops ".png", since GoogleTest accepts only letters, digits and
                             // underscores in a parameter's name.
                             return info.param.substr(0, info.param.size() - 4);
                         });

}  // namespace
