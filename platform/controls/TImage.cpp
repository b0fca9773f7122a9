#include "TImage.h"

TImage::TImage(QWidget* parent) : TGraphicControl(parent) {}
