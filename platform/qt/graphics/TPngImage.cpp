// A PNG picture's pixels as Qt paints them.
#include "platform/graphics/TGraphic.h"

#include "PngPixels.h"
#include "QtCanvas.h"
#include "platform/system/FileStream.h"

// pixels_ is filled from construction on, so the other methods dereference it without a null
// check.
TPngImage::TPngImage() : pixels_(std::make_unique<PngPixels>()) {}

// The copy gets a PngPixels object of its own, so loading another file into one picture leaves the
// other's object alone.
TPngImage::TPngImage(const TPngImage& other)
    : fileName_(other.fileName_),
      width_(other.width_),
      height_(other.height_),
      pixels_(std::make_unique<PngPixels>(*other.pixels_)) {}

TPngImage::~TPngImage() = default;

void TPngImage::LoadFromFile(const std::string& fileName) {
    // Opening and decoding come before any member changes: if either throws, the picture keeps its
    // old pixels, name and size.
    TFileStream stream(PathFromUtf8(fileName));
    *pixels_ = PngPixels(PngDecoder::LoadImage(stream.File(), fileName), fileName);
    fileName_ = fileName;
    width_ = pixels_->Size().width();
    height_ = pixels_->Size().height();
}

void TPngImage::Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) const {
    pixels_->Draw(canvas.painter, QPoint(at.x, at.y),
                  QRect(area.left, area.top, area.width, area.height));
}

void TPngImage::ReleasePixels() { pixels_->Release(); }

bool TPngImage::HoldsDecodedPixels() const { return pixels_->HoldsWhole(); }

std::unique_ptr<TGraphic> TPngImage::Clone() const { return std::make_unique<TPngImage>(*this); }
