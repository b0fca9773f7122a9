// Loads test.png from the working directory as the main form does and prints the outcome:
// "shown WIDTHxHEIGHT #AARRGGBB" with the first pixel, or "refused: MESSAGE". One load in a
// process of its own, so that its peak memory and time can be measured from outside.
#include "platform/graphics/TGraphic.h"
#include "platform/system/SysUtils.h"

#include <cstdio>

int main() {
    try {
        TPngImage png;
        png.LoadFromFile("test.png");
        const QImage& image = png.Image();
        std::printf("shown %dx%d #%08X\n", image.width(), image.height(), image.pixel(0, 0));
    } catch (const Exception& error) {
        std::printf("refused: %s\n", error.Message().toUtf8().constData());
    }
    return 0;
}
