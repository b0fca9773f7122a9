// Finding a window's pixels on a screenshot of the whole screen, wherever the desktop put it.
#pragma once

#include "tests/common/StripPixels.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

// Where `expected` shows on `screen`, exact but for `skip`.
inline std::optional<QPoint> Find(const QImage& screen, const QImage& expected, const QRect& skip) {
    const auto at = [&](int x, int y, int dx, int dy) {
        return (screen.pixel(x + dx, y + dy) & 0xFFFFFF) == (expected.pixel(dx, dy) & 0xFFFFFF);
    };
    const int midX = expected.width() / 2, midY = expected.height() / 2;
    for (int y = 0; y + expected.height() <= screen.height(); ++y) {
        for (int x = 0; x + expected.width() <= screen.width(); ++x) {
            if (!at(x, y, 1, 1) || !at(x, y, expected.width() - 1, 0) || !at(x, y, midX, midY))
                continue;
            const QImage seen = screen.copy(x, y, expected.width(), expected.height());
            if (Mismatches(seen, expected, skip, true) == 0) return QPoint(x, y);
        }
    }
    return std::nullopt;
}
