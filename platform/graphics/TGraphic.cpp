#include "TGraphic.h"

#include "PngDecoder.h"
#include "platform/system/FileStream.h"

#include <QPainter>

void TPngImage::LoadFromFile(const QString& fileName) {
    TFileStream stream(fileName);
    image_ = PngDecoder::Decode(stream.File(), fileName);
}

void TPngImage::Draw(QPainter& painter, QPoint at) const { painter.drawImage(at, image_); }

std::unique_ptr<TGraphic> TPngImage::Clone() const { return std::make_unique<TPngImage>(*this); }

void TPicture::SetGraphic(const TGraphic* graphic) {
    graphic_ = graphic ? graphic->Clone() : nullptr;
    emit Changed();
}
