// What pictures draw on: a painter of Qt's.
#pragma once

#include <QPainter>

class TCanvas {
public:
    explicit TCanvas(QPainter& painter) : painter(painter) {}
    QPainter& painter;
};
