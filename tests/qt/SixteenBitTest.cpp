// 16-bit pictures: every sample is rounded to the nearest 8-bit value, not cut to its high byte.
#include "platform/qt/graphics/PngQImage.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <cmath>
#include <cstdio>

namespace {

// A 256 x 256 picture holding every 16-bit value once, row by row.
QImage EveryValue(QImage::Format format, QRgba64 (*pixel)(quint16 v)) {
    QImage picture(256, 256, format);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            picture.setPixelColor(x, y, QColor(pixel(quint16(y * 256 + x))));
    }
    return picture;
}

QImage DecodePng(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    EXPECT_EQ(bytes.at(24), 16) << "written with 16-bit samples";
    std::FILE* file = fmemopen(bytes.data(), std::size_t(bytes.size()), "rb");
    QImage decoded = PngDecoder::LoadImage(file, "deep.png").image;
    std::fclose(file);
    return decoded;
}

int Nearest(int v) { return int(std::lround(v * 255.0 / 65535.0)); }

TEST(SixteenBitTest, EveryValueRoundsToTheNearest8BitValue) {
    struct Case {
        const char* what;
        QImage picture;
        int (*channel)(QRgb);  // the decoded channel that carries the value
    };
    const Case cases[] = {
        {"grey",
         EveryValue(QImage::Format_Grayscale16,
                    [](quint16 v) { return QRgba64::fromRgba64(v, v, v, 65535); }),
         [](QRgb p) { return qGreen(p); }},
        {"red of colour",
         EveryValue(QImage::Format_RGBX64,
                    [](quint16 v) { return QRgba64::fromRgba64(v, 0, 65535, 65535); }),
         [](QRgb p) { return qRed(p); }},
        {"alpha",  // over black, so premultiplying leaves the colour 0 and alpha as it is
         EveryValue(QImage::Format_RGBA64,
                    [](quint16 v) { return QRgba64::fromRgba64(0, 0, 0, v); }),
         [](QRgb p) { return qAlpha(p); }},
    };
    for (const Case& c : cases) {
        const QImage decoded = DecodePng(c.picture);
        ASSERT_EQ(decoded.size(), QSize(256, 256)) << c.what;
        int wrong = 0;
        for (int v = 0; v < 65536; ++v) {
            const int got = c.channel(decoded.pixel(v % 256, v / 256));
            if (got != Nearest(v) && wrong++ < 3) {
                ADD_FAILURE() << c.what << ": " << v << " gave " << got << ", not " << Nearest(v);
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

}  // namespace
