#include "WindowsTextHeight.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

// FreeType's fixed-point steps, in which GDI scales font units to pixels: a 16.16 scale rounded
// once, then each metric rounded.
std::int64_t RoundedDivision(std::int64_t value, std::int64_t divisor) {
    const std::int64_t magnitude = (std::llabs(value) + divisor / 2) / divisor;
    return value < 0 ? -magnitude : magnitude;
}

int ScaledToPixels(int units, std::int64_t scale) {
    return int(RoundedDivision(std::int64_t(units) * scale, 1 << 16));
}

}  // namespace

namespace WindowsTextHeight {

int Of(const QFont& font) {
    const QRawFont face = QRawFont::fromFont(font);
    const QByteArray os2 = face.fontTable("OS/2");
    const QByteArray hhea = face.fontTable("hhea");
    const int unitsPerEm = qRound(face.unitsPerEm());
    const int pixels = qRound(face.pixelSize());
    if (os2.size() < 78 || unitsPerEm <= 0) return QFontMetrics(font).height();
    int ascent = qFromBigEndian<quint16>(os2.constData() + 74);
    // Some faces store the descent negative; GDI takes its magnitude.
    int descent = std::abs(qFromBigEndian<qint16>(os2.constData() + 76));
    if (ascent + descent == 0) {
        // No Windows metrics: GDI takes the horizontal header's.
        if (hhea.size() < 8) return QFontMetrics(font).height();
        ascent = qFromBigEndian<qint16>(hhea.constData() + 4);
        descent = -qFromBigEndian<qint16>(hhea.constData() + 6);
    }
    const std::int64_t scale = RoundedDivision(std::int64_t(pixels) << 16, unitsPerEm);
    return ScaledToPixels(ascent, scale) + ScaledToPixels(descent, scale);
}

}  // namespace WindowsTextHeight
