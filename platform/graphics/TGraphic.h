// Any picture that can draw itself: TPngImage is one, TPicture holds one. The canvas drawn on is
// the window system's.
#pragma once

#include "platform/base/Placement.h"

#include <memory>
#include <string>

class TCanvas;

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    // Draws the picture with its top-left at `at`; only `area` (the canvas's coordinates) needs
    // painting. Throws where pixels let go cannot be had again (std::bad_alloc, EInvalidGraphic);
    // the picture is as before, and a later call tries again.
    virtual void Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) const = 0;
    // Whether every pixel of it is opaque, as its format says: drawn, it hides what lies beneath.
    virtual bool Opaque() const { return false; }
    // The file it was read from, for messages; none for a picture made in memory.
    virtual const std::string& FileName() const;
    // A copy of the same class. Copies share the pixels until one of them changes them.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};
