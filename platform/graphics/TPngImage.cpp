/*
 * Forwards drawing and queries to the loaded pixels; without any, the size is 0 by 0 and drawing
 * does nothing.
 */
#include "TPngImage.h"

#include "PngPixels.h"
#include "ShowingCost.h"
#include "platform/system/FileStream.h"

TPngImage::TPngImage() = default;

TPngImage::TPngImage(const TPngImage& other)
    : fileName_(other.fileName_), pixels_(other.pixels_ ? other.pixels_->Copy() : nullptr) {}

TPngImage::~TPngImage() = default;

void TPngImage::LoadFromFile(const std::string& fileName) {
    TFileStream stream(PathFromUtf8(fileName));
    // Assigned only once Load has returned, so a load that throws leaves the previous picture and
    // its name in place.
    pixels_ = PngPixels::Load(stream.File(), fileName, ShowingLimits());
    fileName_ = fileName;
}

int TPngImage::Width() const { return pixels_ ? pixels_->Width() : 0; }

int TPngImage::Height() const { return pixels_ ? pixels_->Height() : 0; }

void TPngImage::Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) const {
    if (pixels_) pixels_->Draw(canvas, at, area);
}

bool TPngImage::Opaque() const { return pixels_ && pixels_->Opaque(); }

bool TPngImage::HoldsDecodedPixels() const { return pixels_ && pixels_->HoldsWhole(); }

// The copy constructor does the work; an image without pixels clones to another without.
std::unique_ptr<TGraphic> TPngImage::Clone() const { return std::make_unique<TPngImage>(*this); }
