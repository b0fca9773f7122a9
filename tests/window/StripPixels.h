// What the screen must show of a picture with the strip composed over it at 150/255.
#pragma once

#include "XSession.h"

#include <QImage>

inline int UnderStrip(int value) { return (105 * value + 127) / 255; }

// Pixels of the client that differ from the picture, seen through the strip where it lies
// (rows from `stripTop`, all columns but the last), outside `skip`.
inline int Mismatches(const Screenshot& shot, const QImage& picture, int stripTop,
                      const Rect& skip) {
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (x >= skip.x && x < skip.x + skip.width && y >= skip.y && y < skip.y + skip.height) {
                continue;
            }
            QRgb p = picture.pixel(x, y);
            if (y >= stripTop && x < picture.width() - 1) {
                p = qRgb(UnderStrip(qRed(p)), UnderStrip(qGreen(p)), UnderStrip(qBlue(p)));
            }
            wrong += shot.At(x, y) != (p & 0xFFFFFF);
        }
    }
    return wrong;
}
