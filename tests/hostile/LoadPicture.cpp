// Loads test.png from the working directory as the main form does and prints the outcome,
// "shown WIDTHxHEIGHT #AARRGGBB" with the first pixel or "refused CLASS: MESSAGE", then the
// peak resident memory, "peak N kB". One load in a process of its own, so that its memory is
// its own: a child's ru_maxrss would also count the pages of the parent it was forked from.
#include "platform/graphics/TPngImage.h"
#include "platform/system/SysUtils.h"
#include "tests/common/DrawnPicture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main() {
    try {
        TPngImage png;
        png.LoadFromFile("test.png");
        const QImage corner = Drawn(png, QRect(0, 0, 1, 1));
        std::printf("shown %dx%d #%08X\n", png.Width(), png.Height(), corner.pixel(0, 0));
    } catch (const EFOpenError& error) {
        std::printf("refused EFOpenError: %s\n", error.Message().c_str());
    } catch (const EInvalidGraphic& error) {
        std::printf("refused EInvalidGraphic: %s\n", error.Message().c_str());
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) std::printf("peak %ld kB\n", std::atol(line.c_str() + 6));
    }
    return 0;
}
