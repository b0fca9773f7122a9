#include "QtPngPixels.h"

#include "QtCanvas.h"

#include "platform/system/HugePages.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace {

// The band of rows kept between paints: up to 256 rows, about 4 MiB, yet at least 64 rows so
// that the strip along the bottom of a very wide picture still fits.
constexpr int kMaxBandRows = 256;
constexpr int kMinBandRows = 64;
constexpr qsizetype kBandBytes = 4 << 20;

// Beyond kHeldWholeMost, the picture is given back as it is first drawn, in bands of about this
// size.
constexpr qsizetype kGiveBackBytes = qsizetype(16) << 20;

}  // namespace

std::unique_ptr<PngPixels> PngPixels::Load(std::FILE* file, const std::string& name,
                                           const PngDecoder::Limits& limits) {
    return std::make_unique<QtPngPixels>(PngDecoder::LoadImage(file, name, limits), name);
}

QtPngPixels::QtPngPixels(PngDecoder::LoadedImage loaded, const std::string& name)
    : size_(loaded.image.size()),
      name_(name),
      opaque_(PngDecoder::Opaque(loaded.kept)),
      whole_(std::move(loaded.image)) {
    // Interlaced rows come in seven passes over the whole picture, so no band of them can be
    // decoded alone; a picture that compresses badly is smaller decoded.
    if (!loaded.interlaced &&
        PngDecoder::KeptBytes(loaded.kept) < std::uint64_t(whole_.sizeInBytes()))
        kept_ = std::move(loaded.kept);
    lastBottom_ = size_.height() - 1;
}

int QtPngPixels::BandRows() const {
    const qsizetype rowBytes = qsizetype(size_.width()) * 4;
    return int(std::clamp<qsizetype>(kBandBytes / std::max<qsizetype>(rowBytes, 1), kMinBandRows,
                                     kMaxBandRows));
}

void QtPngPixels::ReleaseAfterThisPaint() {
    if (liveness_.releaseQueued || !kept_.png || !QCoreApplication::instance()) return;
    liveness_.releaseQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive = std::weak_ptr<char>(liveness_.token)] {
            if (alive.lock()) Release();
        },
        Qt::QueuedConnection);
}

bool QtPngPixels::GivesBackAsDrawn(const QPainter& painter) const {
    // Only a raster painter has drawn the rows once drawImage returns; only a picture no copy
    // shares may lose them; only one whose rows can be decoded again may let them go.
    return kept_.png && std::size_t(whole_.sizeInBytes()) > kHeldWholeMost && whole_.isDetached() &&
           painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

void QtPngPixels::DrawGivingBack(QPainter& painter, QPoint at, int top, int bottom) {
    // Release copies the last rows from the picture: those stay.
    const int kept = std::max(0, lastBottom_ - BandRows() + 1);
    const int rows = int(std::max<qsizetype>(1, kGiveBackBytes / whole_.bytesPerLine()));
    for (int y = top; y <= bottom; y += rows) {
        const int end = std::min(y + rows - 1, bottom);
        painter.drawImage(at + QPoint(0, y), whole_, QRect(0, y, size_.width(), end - y + 1));
        // Only rows from the first on, drawn in full, may go.
        const int last = std::min(end, kept - 1);
        if (y != givenBack_ || last < y) continue;
        GiveBackPages(whole_.constScanLine(y), std::size_t(whole_.bytesPerLine()) * (last - y + 1));
        givenBack_ = last + 1;
    }
}

void QtPngPixels::Release() {
    if (!kept_.png || whole_.isNull()) return;
    // The rows the last paint ended with are the likeliest to be painted next.
    const int top = std::max(0, lastBottom_ - BandRows() + 1);
    // Rows given back cannot be copied: the band a paint decoded since, if any, stays, and
    // otherwise they are decoded again when next needed.
    if (top >= givenBack_) {
        band_ = whole_.copy(0, top, size_.width(), lastBottom_ - top + 1);
        bandTop_ = top;
    }
    whole_ = QImage();
    givenBack_ = 0;
    PngDecoder::SettleImageData(kept_);
}

std::unique_ptr<PngPixels> QtPngPixels::Copy() const {
    return std::make_unique<QtPngPixels>(*this);
}

void QtPngPixels::Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) {
    Draw(canvas.painter, QPoint(at.x, at.y), QRect(area.left, area.top, area.width, area.height));
}

void QtPngPixels::Draw(QPainter& painter, QPoint at, const QRect& area) {
    const QRect needed = QRect(at, size_).intersected(area).translated(-at);
    if (needed.isEmpty()) return;
    const int top = needed.top();
    const int bottom = needed.bottom();
    lastBottom_ = bottom;
    if (!whole_.isNull() && top >= givenBack_) {
        if (GivesBackAsDrawn(painter)) {
            DrawGivingBack(painter, at, top, bottom);
        } else {
            painter.drawImage(at + QPoint(0, top), whole_,
                              QRect(0, top, size_.width(), bottom - top + 1));
        }
        ReleaseAfterThisPaint();
        return;
    }
    if (band_.isNull() || top < bandTop_ || bottom >= bandTop_ + band_.height())
        DecodeBand(painter, at, top, bottom);
    painter.drawImage(at + QPoint(0, top), band_,
                      QRect(0, top - bandTop_, band_.width(), bottom - top + 1));
}

// Decodes from the top of the picture down to `bottom`, drawing the rows from `top` on a band
// at a time; the last band, up to `bottom`, is kept and left for the caller to draw.
void QtPngPixels::DecodeBand(QPainter& painter, QPoint at, int top, int bottom) {
    band_ = QImage();
    PngDecoder::RowDecoder decoder(kept_, name_);
    const int rows = BandRows();
    const int lastTop = std::max(0, bottom - rows + 1);
    for (int y = top; y < lastTop; y += rows) {
        const int end = std::min(y + rows, lastTop) - 1;
        painter.drawImage(at + QPoint(0, y), PngDecoder::DecodeRows(decoder, y, end));
    }
    band_ = PngDecoder::DecodeRows(decoder, lastTop, bottom);
    bandTop_ = lastTop;
}
