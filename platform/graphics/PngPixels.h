// A PNG picture's decoded pixels as one window system keeps and draws them: each system defines
// its own (platform/qt/graphics/QtPngPixels, platform/win32/graphics/GdiPngPixels), and Load
// once, so that TPngImage is written once.
#pragma once

#include "platform/base/Placement.h"
#include "platform/png/PngDecoder.h"

#include <cstdio>
#include <memory>
#include <string>

class TCanvas;

class PngPixels {
public:
    virtual ~PngPixels() = default;

    // Decodes the PNG that `file` is positioned at within `limits`; throws as PngDecoder::Load
    // does. `name` goes into messages.
    static std::unique_ptr<PngPixels> Load(std::FILE* file, const std::string& name,
                                           const PngDecoder::Limits& limits);

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws the part of the picture within `area` (the canvas's coordinates) with its top-left at
    // `at`, 1:1; throws as TGraphic::Draw does.
    virtual void Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) = 0;
    // Whether the picture has no alpha channel and no transparent colour.
    virtual bool Opaque() const { return false; }
    // Whether the decoded picture is held whole.
    virtual bool HoldsWhole() const = 0;
    // A copy sharing the pixels.
    virtual std::unique_ptr<PngPixels> Copy() const = 0;
};
