// The pixels of a PNG picture once it has been read. The decoded picture is held until it has
// been drawn whole once; then, once that paint is through, where what decoding needs of the PNG
// takes less room, only that is kept, and a paint that needs the picture again gets its rows
// decoded anew. A very large picture gives its rows' memory back as that first paint draws
// them, so that it and the window's buffer are not held whole at once. The rows last decoded are
// kept for the next paint, which mostly repaints the same ones (a caret blinking over the
// picture).
#pragma once

#include "PngQImage.h"
#include "platform/graphics/PngPixels.h"

#include <QImage>
#include <QRect>

class QPainter;

class QtPngPixels final : public PngPixels {
public:
    QtPngPixels(PngDecoder::LoadedImage loaded, const std::string& name);

    int Width() const override { return size_.width(); }
    int Height() const override { return size_.height(); }
    bool HoldsWhole() const override { return !whole_.isNull(); }
    bool Opaque() const override { return opaque_; }
    void Draw(TCanvas& canvas, Placement::Point at, const Placement::Rect& area) override;
    std::unique_ptr<PngPixels> Copy() const override;

    // Draws the rows of the picture that meet `area`, with the picture's top-left at `at`.
    void Draw(QPainter& painter, QPoint at, const QRect& area);

private:
    // Whether this object lives on when a queued call comes; each copy has its own.
    struct Liveness {
        Liveness() = default;
        Liveness(const Liveness&) : Liveness() {}
        Liveness& operator=(const Liveness&) { return *this; }
        std::shared_ptr<char> token = std::make_shared<char>();
        bool releaseQueued = false;
    };

    // Lets the decoded picture go where its rows can be decoded again from fewer bytes.
    void Release();
    // Release, once the paint under way has reached the screen: queued, so that the pixels go
    // after it, not before.
    void ReleaseAfterThisPaint();
    void DecodeBand(QPainter& painter, QPoint at, int top, int bottom);
    // Whether a first paint of the whole picture may give its rows' memory back as it draws them.
    bool GivesBackAsDrawn(const QPainter& painter) const;
    // Draws rows top..bottom of the whole picture a band at a time, giving back the memory of
    // each band drawn but for the rows Release keeps.
    void DrawGivingBack(QPainter& painter, QPoint at, int top, int bottom);
    int BandRows() const;

    QSize size_{0, 0};
    std::string name_;  // for messages
    bool opaque_ = false;
    QImage whole_;           // premultiplied ARGB32; null once let go
    int givenBack_ = 0;      // its first rows whose memory has gone, drawn
    PngDecoder::Kept kept_;  // its PNG kept only where it is smaller than the decoded picture
    QImage band_;            // rows bandTop_ on, the last ones decoded or drawn
    int bandTop_ = 0;
    int lastBottom_ = -1;  // the lowest row the last paint needed
    Liveness liveness_;
};
