// What the translucent strip makes of a picture: the strip's pixels composed at 150/255 over
// the picture's, exactly, on every row from the strip's top and every column but the last.
#pragma once

#include <gtest/gtest.h>
#include <QImage>

// One channel of the strip (or of a control on it) over one channel of the picture, rounded.
inline int Composed(int strip, int beneath) { return (150 * strip + 105 * beneath + 127) / 255; }

// The picture as it is seen with the black strip's top at row `stripTop`, over the columns before
// `stripEnd` (all but the last by default).
inline QImage SeenThroughStrip(const QImage& picture, int stripTop, int stripEnd = -1) {
    QImage seen = picture.convertToFormat(QImage::Format_RGB32);
    if (stripEnd < 0) stripEnd = seen.width() - 1;
    for (int y = qMax(stripTop, 0); y < seen.height(); ++y) {
        for (int x = 0; x < qMin(stripEnd, seen.width()); ++x) {
            const QRgb p = seen.pixel(x, y);
            seen.setPixel(
                x, y, qRgb(Composed(0, qRed(p)), Composed(0, qGreen(p)), Composed(0, qBlue(p))));
        }
    }
    return seen;
}

// The pixels of `shot` that differ from `expected` in colour, outside `skip`; unless `quiet`, the
// first few are reported as failures.
inline int Mismatches(const QImage& shot, const QImage& expected, const QRect& skip,
                      bool quiet = false) {
    int wrong = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (skip.contains(x, y)) continue;
            const QRgb seen = shot.pixel(x, y) & 0xFFFFFF, want = expected.pixel(x, y) & 0xFFFFFF;
            if (seen != want && wrong++ < 3 && !quiet) {
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << seen
                              << " instead of " << want;
            }
        }
    }
    return wrong;
}
