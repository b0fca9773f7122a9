// A paint that needs rows decoded again and cannot have the memory for them paints the form's
// colour there instead, throwing nothing out of the event handler; the next paint with memory
// to spare shows the picture. The memory is refused by an address-space limit on this process,
// set for the one paint.
#include "platform/controls/TImage.h"
#include "platform/forms/TForm.h"
#include "platform/qt/controls/PeerWidget.h"
#include "tests/common/DrawnPicture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

long MappedBytes() {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm && std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    if (statm) std::fclose(statm);
    return pages * sysconf(_SC_PAGESIZE);
}

// Only `spare` more bytes may be mapped while it lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(long spare) {
        getrlimit(RLIMIT_AS, &before_);
        rlimit limit = before_;
        limit.rlim_cur = rlim_t(MappedBytes() + spare);
        set_ = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &before_); }
    bool Set() const { return set_; }

private:
    rlimit before_{};
    bool set_ = false;
};

QImage Rendered(QWidget& widget, const QRect& area) {
    QImage target(area.size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::magenta);
    widget.render(&target, QPoint(), QRegion(area), QWidget::DrawChildren);
    return target;
}

bool AllOf(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

TEST(PaintFailureTest, RowsThatCannotBeDecodedAgainPaintTheFormsColour) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator aborts where memory is refused";
#endif
    // 280000 pixels wide: the 64 rows decoded for the strip take 68 MiB, its PNG a few KiB.
    // That is more than one of malloc's heaps for threads can hold (64 MiB), whose address space
    // is mapped from the start, so the rows need new address space.
    const QColor grey(90, 90, 90), formColour(12, 34, 56);
    QTemporaryDir folder;
    QImage picture(280000, 200, QImage::Format_RGB32);
    picture.fill(grey);
    ASSERT_TRUE(picture.save(folder.filePath("test.png"), "PNG"));
    TPngImage png;
    png.LoadFromFile(folder.filePath("test.png").toStdString());

    TForm form;
    form.SetColor(TColor((formColour.blue() << 16) | (formColour.green() << 8) | formColour.red()));
    auto* control = new TImage(&form);
    control->SetBounds(0, 0, png.Width(), png.Height());
    control->Picture()->SetGraphic(&png);
    control->PeerNeeded();
    QWidget* image = WidgetOf(*control);
    // The first paint shows the picture decoded whole; then it is let go. A paint of its top
    // row leaves only that row decoded.
    const QRect strip(0, 145, 300, 55);
    EXPECT_TRUE(AllOf(Rendered(*image, strip), grey));
    QCoreApplication::processEvents();
    ASSERT_FALSE(dynamic_cast<TPngImage*>(control->Picture()->Graphic())->HoldsDecodedPixels());
    EXPECT_TRUE(AllOf(Rendered(*image, QRect(0, 0, 300, 1)), grey));

    QImage starved;
    {
        const AddressSpaceLimit limit(8 << 20);
        ASSERT_TRUE(limit.Set());
        starved = Rendered(*image, strip);
    }
    EXPECT_TRUE(AllOf(starved, formColour));
    EXPECT_TRUE(AllOf(Rendered(*image, strip), grey)) << "the next paint tries again";
}

}  // namespace
