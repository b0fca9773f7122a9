// Pictures: TGraphic is any picture that can draw itself; TPngImage a PNG picture; TPicture
// the holder a control keeps its own copy of a picture in. Decoding is the platform's own; the
// decoded pixels are kept in the form the window system paints fastest (PngPixels, and the
// canvas drawn on, are the window system's).
#pragma once

#include "platform/controls/Placement.h"

#include <functional>
#include <memory>
#include <string>

class TCanvas;
class PngPixels;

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
    // Called once the picture is on screen: pixels that can be had again may go until needed.
    virtual void ReleasePixels() {}
    // A copy of the same class. Copies share the pixels until one of them changes them.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

class TPngImage : public TGraphic {
public:
    TPngImage();
    TPngImage(const TPngImage& other);
    TPngImage& operator=(const TPngImage&) = delete;
    ~TPngImage() override;

    // Opens the file, reads and decodes it; the file is closed again on every path and never
    // read again.
    // Throws EFOpenError when it cannot be opened, EInvalidGraphic when it is no usable PNG.
    void LoadFromFile(const std::string& fileName);  // UTF-8

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return width_ <= 0 || height_ <= 0; }
    void Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) const override;
    void ReleasePixels() override;
    std::unique_ptr<TGraphic> Clone() const override;

    // The name it was loaded from, for messages.
    const std::string& FileName() const { return fileName_; }
    // Whether the decoded picture is held whole: after ReleasePixels, only where its rows cannot
    // be decoded again from fewer bytes. Drawing looks the same either way; the memory differs.
    bool HoldsDecodedPixels() const;

private:
    std::string fileName_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<PngPixels> pixels_;  // drawing decodes rows again once they were let go
};

class TPicture {
public:
    TGraphic* Graphic() const { return graphic_.get(); }
    // Keeps a copy of `graphic`, of its own class; the caller keeps its object.
    void SetGraphic(const TGraphic* graphic);
    // Called after each change of the picture.
    std::function<void()> OnChange;

private:
    std::unique_ptr<TGraphic> graphic_;
};
