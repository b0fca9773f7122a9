// A PNG picture's pixels as GDI draws them.
#include "platform/graphics/TGraphic.h"

#include "PngPixels.h"
#include "Win32Canvas.h"
#include "platform/system/FileStream.h"

TPngImage::TPngImage() : pixels_(std::make_unique<PngPixels>()) {}

TPngImage::TPngImage(const TPngImage& other)
    : fileName_(other.fileName_),
      width_(other.width_),
      height_(other.height_),
      pixels_(std::make_unique<PngPixels>(*other.pixels_)) {}

TPngImage::~TPngImage() = default;

void TPngImage::LoadFromFile(const std::string& fileName) {
    TFileStream stream(PathFromUtf8(fileName));
    *pixels_ = PngPixels::Load(stream.File(), fileName);
    fileName_ = fileName;
    width_ = pixels_->Width();
    height_ = pixels_->Height();
}

void TPngImage::Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) const {
    pixels_->Draw(canvas.dc, at, area, canvas.beneath);
}

// The decoded picture is kept whole for as long as the picture lives.
void TPngImage::ReleasePixels() {}

bool TPngImage::HoldsDecodedPixels() const { return !pixels_->IsNull(); }

std::unique_ptr<TGraphic> TPngImage::Clone() const { return std::make_unique<TPngImage>(*this); }
