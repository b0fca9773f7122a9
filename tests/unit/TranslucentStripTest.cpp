// The main form's creation handler end to end on the offscreen platform: the picture fitted,
// the strip composed over it exactly, and the designed window when the picture is missing.
#include "main_window/Unit1.h"
#include "platform/winapi/LayeredWindowEffect.h"
#include "platform/winapi/Loader.h"

#include "../common/TestPictures.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

// Positions are relative to the control's parent: Edit1 is expected at 16,16 in the strip, and so
// at 15,441 in a form 480 pixels high.
QRect Bounds(const TControl* control) {
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

// Every channel of a colour seen through the black strip: 105/255 of it, rounded.
int UnderStrip(int value) { return (105 * value + 127) / 255; }

// Each test gets a fresh form and an empty temporary folder as its working directory, where it
// puts `test.png`, or leaves it out, before calling FormCreate.
class TranslucentStripTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        QFile layout(":/forms/TFORM1");
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
        form_.ReadLayout(layout.readAll(), "TFORM1", {96, [](const QFont&) { return 13; }});
    }
    // This runs before the members are destroyed, so the process has left the temporary folder
    // when `dir_` removes it.
    void TearDown() override { QDir::setCurrent(previous_); }

    // Renders the form without showing it. RGB32 has no transparency, so the pixels are the
    // finished composition.
    QImage Shot() {
        QImage shot(form_.size(), QImage::Format_RGB32);
        form_.render(&shot);
        return shot;
    }

    QTemporaryDir dir_;
    QString previous_;
    TForm1 form_;
};

TEST_F(TranslucentStripTest, FitsThePictureAndComposesTheStripOverIt) {
    const QImage picture = Gradient(640, 480);
    ASSERT_TRUE(picture.save("test.png", "PNG"));
    form_.FormCreate(&form_);

    EXPECT_EQ(form_.size(), QSize(640, 480));
    EXPECT_EQ(Bounds(form_.Image1), QRect(0, 0, 640, 480));
    // The strip is 55 high at the picture's lower edge, 480 - 55 = 425. Starting at -1 with the
    // picture's width, it covers columns up to 638 and leaves column 639 bare.
    EXPECT_EQ(Bounds(form_.Panel1), QRect(-1, 425, 640, 55));
    EXPECT_EQ(Bounds(form_.Edit1), QRect(16, 16, 185, 21));
    const auto* effect = qobject_cast<LayeredWindowEffect*>(form_.Panel1->graphicsEffect());
    ASSERT_TRUE(effect) << "the strip is layered";
    // An alpha of 150 leaves 255 - 150 = 105 parts of the picture, the factor in UnderStrip.
    EXPECT_EQ(effect->Alpha(), 150);

    const QImage shot = Shot();
    const QRect editBox(15, 441, 185, 21);
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const QRgb p = picture.pixel(x, y);
            QRgb expected = p;
            if (y >= 425 && x <= 638 && !editBox.contains(x, y)) {
                expected = qRgb(UnderStrip(qRed(p)), UnderStrip(qGreen(p)), UnderStrip(qBlue(p)));
            }
            // The edit box draws its own field and text, so the formula for the black strip does
            // not hold there.
            if (editBox.contains(x, y)) continue;
            // The mask drops the alpha byte. Every differing pixel is counted, but only the first
            // five are reported.
            if ((shot.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF) && wrong++ < 5) {
                ADD_FAILURE() << "at " << x << "," << y << std::hex << ": " << shot.pixel(x, y)
                              << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(qRed(shot.pixel(100, 475)), 105) << "white under the strip";
    EXPECT_EQ(qRed(shot.pixel(100, 462)), 0) << "black under the strip";
    // The edit box's white field is seen at the same opacity over the picture.
    const QRgb under = picture.pixel(190, 451);
    // White adds 150 * 255: over a blue of 0 the result is 150, over 255 it is 255.
    EXPECT_EQ(qBlue(shot.pixel(190, 451)), (150 * 255 + 105 * qBlue(under) + 127) / 255);
}

// Records the areas a widget is asked to repaint.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    // Returning false lets the paint event go on to the widget, which still draws itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(TranslucentStripTest, TheCaretAndTypingRecomposeOnlyTheStrip) {
    ASSERT_TRUE(Gradient(640, 480).save("test.png", "PNG"));
    form_.FormCreate(&form_);
    form_.show();
    form_.activateWindow();
    form_.Edit1->Editor()->setFocus();
    // The paints that showing and focusing the form cause must be over before recording starts, or
    // the whole picture would count as repainted.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);

    PaintRecorder picture;
    form_.Image1->installEventFilter(&picture);
    QTest::keyClicks(form_.Edit1->Editor(), "abc");
    QElapsedTimer blink;  // the caret blinks twice a second
    blink.start();
    while (blink.elapsed() < 1200) QApplication::processEvents(QEventLoop::AllEvents, 50);
    form_.Image1->removeEventFilter(&picture);

    EXPECT_FALSE(picture.painted.isEmpty()) << "the picture beneath the strip is repainted";
    const QRect strip = form_.Panel1->geometry();
    // Image1 lies at the form's origin, so its paint regions and the strip's geometry share
    // coordinates. The strip is one rectangle, so checking the bounding rectangle is exact.
    EXPECT_TRUE(QRegion(strip).contains(picture.painted.boundingRect()))
        << "repainted beyond the strip";
    EXPECT_EQ(form_.Edit1->Text(), "abc");
}

TEST_F(TranslucentStripTest, StripCoversAPictureLowerThanItself) {
    ASSERT_TRUE(Gradient(300, 40).save("test.png", "PNG"));
    form_.FormCreate(&form_);
    // The top is 40 - 55 = -15, so the strip starts above the form and covers the full height.
    EXPECT_EQ(Bounds(form_.Panel1), QRect(-1, -15, 300, 55));
    const QImage shot = Shot();
    // These points avoid the edit box, which now takes rows 1 to 21 and columns 15 to 199. Column
    // 298 is the last one covered.
    for (const QPoint at : {QPoint(0, 0), QPoint(250, 39), QPoint(298, 20)}) {
        EXPECT_EQ(qRed(shot.pixel(at)), UnderStrip(qRed(Gradient(300, 40).pixel(at)))) << at.x();
    }
    EXPECT_EQ(shot.pixel(299, 0), Gradient(300, 40).pixel(299, 0))
        << "the last column is uncovered";
}

TEST_F(TranslucentStripTest, DrawsTransparentPixelsOverTheFormColour) {
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 0, 40, 128));
    ASSERT_TRUE(picture.save("test.png", "PNG"));
    form_.FormCreate(&form_);
    const QColor face = QApplication::palette().color(QPalette::Window);
    // Row 10 is above the strip, which starts at 100 - 55 = 45, so only picture and form colour
    // mix here.
    const QRgb seen = Shot().pixel(50, 10);
    // The picture weighs 128 and the form 127 of 255: 200 over 240 gives 220. The checks allow one
    // step for rounding.
    const auto blend = [](int over, int under) { return (over * 128 + under * 127 + 127) / 255; };
    EXPECT_NEAR(qRed(seen), blend(200, face.red()), 1);
    EXPECT_NEAR(qGreen(seen), blend(0, face.green()), 1);
    EXPECT_NEAR(qBlue(seen), blend(40, face.blue()), 1);
}

TEST_F(TranslucentStripTest, WithoutThePictureKeepsTheDesignedWindowAndAnOpaqueStrip) {
    // No picture was saved, so opening it fails. The checks below require that the exception
    // leaves size, picture and strip as designed.
    EXPECT_THROW(form_.FormCreate(&form_), EFOpenError);
    EXPECT_EQ(form_.size(), QSize(489, 351));
    EXPECT_EQ(form_.Image1->Picture()->Graphic(), nullptr);
    EXPECT_EQ(form_.Panel1->graphicsEffect(), nullptr);
    EXPECT_EQ(Shot().pixel(100, 340) & 0xFFFFFF, 0u) << "the strip is opaque black";
}

TEST_F(TranslucentStripTest, ABrokenPictureLeavesTheDesignedWindowToo) {
    QFile file("test.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIF89a not a png at all");
    file.close();
    // The file opens this time, so the failure comes from its contents and has another exception
    // type than a missing file.
    EXPECT_THROW(form_.FormCreate(&form_), EInvalidGraphic);
    EXPECT_EQ(form_.size(), QSize(489, 351));
    EXPECT_EQ(form_.Panel1->graphicsEffect(), nullptr);
}

TEST_F(TranslucentStripTest, ThePictureIsReadFromTheWorkingDirectoryOnly) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(Gradient(10, 10).save(elsewhere.filePath("test.png"), "PNG"));
    // The working directory is still the fixture's empty folder, so a valid picture elsewhere
    // counts as missing.
    EXPECT_THROW(form_.FormCreate(&form_), EFOpenError);
}

}  // namespace
