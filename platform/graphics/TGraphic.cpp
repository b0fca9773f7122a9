/*
 * Loads, draws and copies PNG pictures, and lets a TPicture hold its own clone and announce each
 * change.
 */
#include "TGraphic.h"

#include "PngQImage.h"
#include "platform/system/FileStream.h"

void TPngImage::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName);
    // Decoding comes first: if it throws, the old pixels and name both stay.
    pixels_ = PngPixels(PngDecoder::LoadImage(stream.File(), fileName), fileName);
    fileName_ = fileName;
}

void TPngImage::Draw(QPainter& painter, QPoint at, const QRect& area) const {
    pixels_.Draw(painter, at, area);
}

std::unique_ptr<TGraphic> TPngImage::Clone() const { return std::make_unique<TPngImage>(*this); }

void TPicture::SetGraphic(const TGraphic* graphic) {
    // The clone is made before the old picture goes, so passing the held graphic itself works.
    graphic_ = graphic ? graphic->Clone() : nullptr;
    emit Changed();
}
