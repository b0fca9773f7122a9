// A PNG picture: read from a file once, drawn from the pixels its window system keeps.
#pragma once

#include "TGraphic.h"

#include <memory>
#include <string>

class PngPixels;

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

    int Width() const override;
    int Height() const override;
    bool Empty() const override { return Width() <= 0 || Height() <= 0; }
    bool Opaque() const override;
    void Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    const std::string& FileName() const override { return fileName_; }
    // Whether the decoded picture is held whole: once it has been drawn whole, the window system
    // may let it go where its rows can be decoded again from fewer bytes. Drawing looks the same
    // either way; the memory differs.
    bool HoldsDecodedPixels() const;

private:
    std::string fileName_;
    std::unique_ptr<PngPixels> pixels_;  // none before a picture is loaded
};
