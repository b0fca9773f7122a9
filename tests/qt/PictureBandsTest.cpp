// Once a picture has been shown its decoded pixels may go, and each paint then decodes the rows
// it needs again: every band of rows must come out as the whole decoded picture had it.
#include "platform/graphics/TPngImage.h"
#include "tests/common/CaseName.h"
#include "tests/common/DrawnPicture.h"
#include "tests/common/TestPictures.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const QString kSuite = QStringLiteral(PNGSUITE_DIR) + "/png/";

// Taller than the band of rows kept between paints, so that paints span several bands.
QImage TallDeep() {
    QImage picture(37, 700, QImage::Format_RGBA64);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const auto v = [&](int k) { return quint16((x * 1777 + y * k) % 65536); };
            picture.setPixelColor(x, y, QColor::fromRgba64(v(97), v(131), v(7), v(311)));
        }
    }
    return picture;
}

// Random samples, transparency included, compress to more bytes than they take decoded.
QImage Noise() {
    QImage picture(64, 48, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) line[x] = random.generate();
    }
    return picture;
}

struct PictureCase {
    const char* name;
    QString file;       // in the PNG test suite, or empty
    QImage (*make)();   // written as PNG by Qt otherwise
    bool keepsDecoded;  // after the release
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

const PictureCase kCases[] = {
    {"8-bit RGB", "basn2c08.png", nullptr, false},
    {"palette with tRNS", "tbbn3p08.png", nullptr, false},
    {"16-bit RGBA", "basn6a16.png", nullptr, false},
    {"8-bit gray with alpha", "basn4a08.png", nullptr, false},
    {"interlaced 8-bit RGB", "basi2c08.png", nullptr, true},
    {"interlaced 16-bit RGBA", "basi6a16.png", nullptr, true},
    {"tall 8-bit RGB", {}, [] { return Gradient(41, 900); }, false},
    {"tall 16-bit RGBA", {}, TallDeep, false},
    {"noise larger than raw", {}, Noise, true},
};

// Rows first..last of a picture `height` rows high.
struct Band {
    int first, last;
};

std::vector<Band> BandsOf(int height) {
    const int middle = height / 2;
    return {
        {0, height - 1},                         // the whole picture
        {0, std::min(height, 9) - 1},            // the top
        {middle - 2, middle + 3},                // the middle
        {std::max(0, height - 20), height - 1},  // the bottom
        {height / 3, height / 3},                // one row
        {height - 1, height - 1},                // the last row
        {1, height - 2},                         // all but the edges
        {0, 0},                                  // back to the first row
    };
}

class PictureBandsTest : public testing::TestWithParam<PictureCase> {
protected:
    QTemporaryDir folder_;
};

// A canvas larger than the picture, in a colour of its own that shows through transparency.
QImage Canvas(QSize size) {
    QImage canvas(size + QSize(10, 10), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(40, 90, 200));
    return canvas;
}

// Every band of rows of `png`, drawn alone, must come out as in `whole`.
void ExpectBandsAsWhole(TPngImage& png, const QImage& whole) {
    const QPoint at(3, 5);
    for (const Band& band : BandsOf(whole.height())) {
        const QRect area(at.x(), at.y() + band.first, whole.width(), band.last - band.first + 1);
        QImage drawn = Canvas(whole.size());
        QImage expected = drawn;
        {
            QPainter painter(&drawn);
            painter.setClipRect(area);
            TCanvas canvas(painter);
            png.Draw(canvas, {at.x(), at.y()}, {area.x(), area.y(), area.width(), area.height()});
        }
        {
            QPainter painter(&expected);
            painter.setClipRect(area);
            painter.drawImage(at, whole);
        }
        EXPECT_TRUE(drawn == expected) << "rows " << band.first << " to " << band.last;
    }
}

TEST_P(PictureBandsTest, EveryBandAfterTheReleaseIsAsDecodedWhole) {
    const PictureCase& c = GetParam();
    QString path = kSuite + c.file;
    if (c.make) {
        path = folder_.filePath("picture.png");
        ASSERT_TRUE(c.make().save(path, "PNG"));
    }
    TPngImage png;
    ASSERT_NO_THROW(png.LoadFromFile(path.toStdString()));
    const QImage whole = Drawn(png);
    QCoreApplication::processEvents();  // drawn whole once, it may let its pixels go
    EXPECT_EQ(png.HoldsDecodedPixels(), c.keepsDecoded);
    ExpectBandsAsWhole(png, whole);
    EXPECT_EQ(Drawn(png), whole) << "the whole picture again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureBandsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

long ResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Beyond 64 MiB decoded, the first paint gives each band's memory back once it is drawn, before
// the release: rows given back must be decoded again by any paint that comes before it, and the
// rows the release keeps must still be there.
TEST(LargePictureBandsTest, RowsGivenBackAsTheFirstPaintDrawsThemAreDecodedAgain) {
    QTemporaryDir folder;
    const QString path = folder.filePath("large.png");
    ASSERT_TRUE(Gradient(4096, 4200).save(path, "PNG", 9));
    TPngImage png;
    ASSERT_NO_THROW(png.LoadFromFile(path.toStdString()));
    QImage whole(png.Width(), png.Height(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    const long before = ResidentKib();
    {
        QPainter painter(&whole);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        TCanvas canvas(painter);
        png.Draw(canvas, {0, 0}, {0, 0, png.Width(), png.Height()});
    }
    // 66 MiB decoded, all but the last 256 rows (4 MiB) given back.
    EXPECT_GT(before - ResidentKib(), 56 << 10);
    EXPECT_TRUE(whole == Gradient(4096, 4200).convertToFormat(whole.format()));
    ExpectBandsAsWhole(png, whole);  // before the release
    QCoreApplication::processEvents();
    EXPECT_FALSE(png.HoldsDecodedPixels());
    ExpectBandsAsWhole(png, whole);
}

// The rows of a large picture are decoded again from its file, held by a lease, or, once a
// picture held whole is shown, from its image data brought into memory; and once another program
// writes over the file, from what the file held before (the held one's data brought into memory
// by the settling or by the save's break, whichever comes first).
TEST(LargePictureBandsTest, RowsAreDecodedAgainAsTheyWereAfterTheFileIsWrittenOver) {
    for (const QSize size : {QSize(4096, 4200), QSize(2400, 2400)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        QTemporaryDir folder;
        const QString path = folder.filePath("large.png");
        const QImage picture = Gradient(size.width(), size.height());
        ASSERT_TRUE(picture.save(path, "PNG", 9));
        TPngImage png;
        ASSERT_NO_THROW(png.LoadFromFile(path.toStdString()));
        const QImage whole = Drawn(png);
        QCoreApplication::processEvents();
        ASSERT_FALSE(png.HoldsDecodedPixels());
        ExpectBandsAsWhole(png, whole);
        // Saving opens the file for writing, which waits for any lease to be let go.
        ASSERT_TRUE(picture.mirrored().save(path, "PNG", 1));
        ExpectBandsAsWhole(png, whole);
    }
}

}  // namespace
