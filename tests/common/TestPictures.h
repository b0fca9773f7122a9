// Pictures the tests show the program.
#pragma once

#include <QImage>

// Channels running through many values, with five black rows and, at the bottom, ten white
// ones, so that the strip lies over white, black and everything between.
inline QImage Gradient(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb p = qRgb(x % 256, (3 * y) % 256, (x + 2 * y) % 256);
            if (y >= height - 10)
                p = qRgb(255, 255, 255);
            else if (y >= height - 20 && y < height - 15)
                p = qRgb(0, 0, 0);
            picture.setPixel(x, y, p);
        }
    }
    return picture;
}
