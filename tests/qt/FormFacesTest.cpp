// The form's text as it is measured and drawn: Tahoma from Wine's file, measured as GDI measures
// it, and the edit box's Japanese from the Japanese font it falls back to.
#include "platform/controls/WindowSystem.h"
#include "platform/qt/graphics/WindowsTextHeight.h"

#include "tests/common/MainForm.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

struct HeightCase {
    const char* family;
    int pixels;
    int height;  // the Windows ascent and descent of the face's OS/2 table, each rounded
};

// Tahoma asks for its typographic metrics, which make Qt's line height 11 at 11 pixels. At 22
// DejaVu Sans's parts round down, 20.4 and 5.2, where their sum would round up.
const HeightCase kHeights[] = {
    {"Tahoma", 11, 13}, {"Tahoma", 14, 17},      {"Tahoma", 17, 21},
    {"Tahoma", 22, 27}, {"DejaVu Sans", 11, 13}, {"DejaVu Sans", 22, 25},
};

TEST(WindowsTextHeightTest, TakesTheWindowsAscentAndDescent) {
    for (const HeightCase& c : kHeights) {
        QFont font(QString::fromLatin1(c.family));
        font.setPixelSize(c.pixels);
        ASSERT_EQ(QFontInfo(font).family(), c.family) << "the face is missing";
        EXPECT_EQ(WindowsTextHeight::Of(font), c.height) << c.family << " at " << c.pixels;
    }
}

TEST(FormFacesTest, TahomaMeasuresTheLayoutsHeightAndJapaneseFallsBack) {
    const auto form = BuildMainForm();
    const QFont formFont = Widget(*form)->font();
    // Without Wine's file fontconfig's choice would stand in, DejaVu Sans here.
    EXPECT_EQ(QFontInfo(formFont).family(), "Tahoma");
    EXPECT_EQ(WindowSystem::Current()->TextHeight(*form->Font()), 13);

    const QLineEdit* editor = Editor(*form->Edit1);
    QTextLayout layout(editor->text(), editor->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QString japanese = QRawFont::fromFont(QFont("IPAGothic")).familyName();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs) EXPECT_EQ(run.rawFont().familyName(), japanese);
}

}  // namespace
