// The main form's creation handler end to end on the offscreen platform: the picture fitted,
// the strip composed over it exactly, and the designed window when the picture is missing.
#include "platform/qt/winapi/LayeredWindowEffect.h"

#include "tests/common/MainForm.h"
#include "tests/common/StripPixels.h"
#include "tests/common/TestPictures.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

// Runs FormCreate against a test.png in a temporary folder and compares the rendered form with
// values worked out separately. The handler finds the picture through the current directory, so
// the fixture moves there and reads the layout before each test body, which writes its picture, or
// none, and then calls FormCreate. The current directory belongs to the whole process, so TearDown
// puts it back, before dir_ is destroyed and its folder removed.
class TranslucentStripTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        ReadMainLayout(form_);
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // Renders the form with its children into memory, so pixels can be read without showing the
    // window.
    QImage Shot() {
        QImage shot(Widget(form_)->size(), QImage::Format_RGB32);
        Widget(form_)->render(&shot);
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

    EXPECT_EQ(Widget(form_)->size(), QSize(640, 480));
    EXPECT_EQ(Bounds(form_.Image1), QRect(0, 0, 640, 480));
    // The strip ends at the picture's lower edge: 480 - 55 = 425. It is as wide as the picture but
    // starts at -1, so its last column is 638.
    EXPECT_EQ(Bounds(form_.Panel1), QRect(-1, 425, 640, 55));
    EXPECT_EQ(Bounds(form_.Edit1), QRect(16, 16, 185, 21));
    const auto* effect =
        qobject_cast<LayeredWindowEffect*>(Widget(*form_.Panel1)->graphicsEffect());
    ASSERT_TRUE(effect) << "the strip is layered";
    EXPECT_EQ(effect->Alpha(), 150);

    const QImage shot = Shot();
    const QRect editBox(15, 441, 185, 21);  // Edit1 at 16, 16 inside Panel1 at -1, 425
    EXPECT_EQ(Mismatches(shot, SeenThroughStrip(picture, 425), editBox), 0);
    // Black at 150 lets 255 - 150 = 105 parts of 255 through, so white reads 105. Row 462 is the
    // first below the edit box (441 + 21).
    EXPECT_EQ(qRed(shot.pixel(100, 475)), 105) << "white under the strip";
    EXPECT_EQ(qRed(shot.pixel(100, 462)), 0) << "black under the strip";
    // The edit box's white field is seen at the same opacity over the picture.
    EXPECT_EQ(qBlue(shot.pixel(190, 451)), Composed(255, qBlue(picture.pixel(190, 451))));
}

// Records the areas a widget is asked to repaint.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // False lets the widget handle the event itself; true would swallow the paint.
        return false;
    }
};

TEST_F(TranslucentStripTest, TheCaretAndTypingRecomposeOnlyTheStrip) {
    ASSERT_TRUE(Gradient(640, 480).save("test.png", "PNG"));
    form_.FormCreate(&form_);
    // A caret that blinks every 20 ms shows several blinks quickly.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(40);
    PaintRecorder picture, editor;
    Widget(*form_.Image1)->installEventFilter(&picture);
    Editor(*form_.Edit1)->installEventFilter(&editor);
    Widget(form_)->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(form_)));
    Editor(*form_.Edit1)->setFocus();
    // Image1 lies at 0, 0, so the areas it records are in the form's coordinates too and can be
    // compared with the form's rectangle here and with Panel1's geometry below.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (QRegion(Widget(form_)->rect()) - picture.painted).isEmpty();
    })) << "the whole picture is painted first";

    picture.painted = QRegion();
    QTest::keyClicks(Editor(*form_.Edit1), "abc");
    const int typed = editor.paints;
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.paints >= typed + 4; })) << "the caret blinks";
    // The style hints are shared by the whole application, so the old time is put back for later
    // tests.
    hints->setCursorFlashTime(flashTime);

    EXPECT_FALSE(picture.painted.isEmpty()) << "the picture beneath the strip is repainted";
    EXPECT_TRUE(Widget(*form_.Panel1)->geometry().contains(picture.painted.boundingRect()))
        << "repainted beyond the strip";
    EXPECT_EQ(form_.Edit1->Text(), "abc");
}

TEST_F(TranslucentStripTest, StripCoversAPictureLowerThanItself) {
    const QImage picture = Gradient(300, 40);
    ASSERT_TRUE(picture.save("test.png", "PNG"));
    form_.FormCreate(&form_);
    // 40 - 55 = -15, so the strip's top is cut off by the window. Edit1 moves with it to row 16 -
    // 15 = 1 and ends at row 21, inside the 22 rows passed below.
    EXPECT_EQ(Bounds(form_.Panel1), QRect(-1, -15, 300, 55));
    EXPECT_EQ(Mismatches(Shot(), SeenThroughStrip(picture, 0), QRect(15, 0, 185, 22)), 0);
}

TEST_F(TranslucentStripTest, DrawsTransparentPixelsOverTheFormColour) {
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 0, 40, 128));
    ASSERT_TRUE(picture.save("test.png", "PNG"));
    form_.FormCreate(&form_);
    const QColor face = QApplication::palette().color(QPalette::Window);
    const QRgb seen = Shot().pixel(50, 10);
    // Adding 127 rounds to the nearest value: 200 over 240 gives (25600 + 30480 + 127) / 255 =
    // 220. Row 10 is clear of the strip, which starts at 100 - 55 = 45.
    const auto blend = [](int over, int under) { return (over * 128 + under * 127 + 127) / 255; };
    EXPECT_NEAR(qRed(seen), blend(200, face.red()), 1);
    EXPECT_NEAR(qGreen(seen), blend(0, face.green()), 1);
    EXPECT_NEAR(qBlue(seen), blend(40, face.blue()), 1);
}

TEST_F(TranslucentStripTest, WithoutThePictureKeepsTheDesignedWindowAndAnOpaqueStrip) {
    EXPECT_THROW(form_.FormCreate(&form_), EFOpenError);
    EXPECT_EQ(Widget(form_)->size(), QSize(489, 351));
    EXPECT_EQ(form_.Image1->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Widget(*form_.Panel1)->graphicsEffect(), nullptr);
    // The mask drops the alpha byte, which is 0xFF in an RGB32 image.
    EXPECT_EQ(Shot().pixel(100, 340) & 0xFFFFFF, 0u) << "the strip is opaque black";
}

TEST_F(TranslucentStripTest, ABrokenPictureLeavesTheDesignedWindowToo) {
    QFile file("test.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIF89a not a png at all");
    // Closing flushes the bytes to disk before FormCreate opens the file by the same relative
    // name.
    file.close();
    EXPECT_THROW(form_.FormCreate(&form_), EInvalidGraphic);
    EXPECT_EQ(Widget(form_)->size(), QSize(489, 351));
    EXPECT_EQ(Widget(*form_.Panel1)->graphicsEffect(), nullptr);
}

}  // namespace
