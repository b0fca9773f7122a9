// A picture is opaque, and hides the form beneath it, only where its format leaves no pixel
// transparent: no alpha channel and no transparency chunk.
#include "platform/graphics/TPngImage.h"
#include "tests/common/CaseName.h"

#include <gtest/gtest.h>
#include <QString>

namespace {

// Loads pictures of several PNG colour types and compares what Opaque() says with the value in the
// table. The parameterised test runs once for each entry, joining this folder and the entry's file
// name into a path. A separate test covers an image that has loaded nothing.
const QString kSuite = QStringLiteral(PNGSUITE_DIR) + "/png/";

struct OpacityCase {
    const char* name;
    const char* file;
    bool opaque;
};

void PrintTo(const OpacityCase& c, std::ostream* out) { *out << c.name; }

class PictureOpacityTest : public testing::TestWithParam<OpacityCase> {};

TEST_P(PictureOpacityTest, IsOpaqueOnlyWithoutAlphaOrTransparentColour) {
    TPngImage png;
    // A failed load has to stop the test here: an image without a picture is not opaque, so the
    // cases expecting false could pass without a file.
    ASSERT_NO_THROW(png.LoadFromFile((kSuite + GetParam().file).toStdString()));
    EXPECT_EQ(png.Opaque(), GetParam().opaque);
}

// GoogleTest allows only letters, digits and underscores in test names, so the readable names go
// through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureOpacityTest,
    testing::Values(OpacityCase{"8-bit RGB", "basn2c08.png", true},
                    OpacityCase{"interlaced 8-bit RGB", "basi2c08.png", true},
                    OpacityCase{"8-bit grey", "basn0g08.png", true},
                    OpacityCase{"8-bit palette", "basn3p08.png", true},
                    OpacityCase{"RGB with a transparent colour", "tbrn2c08.png", false},
                    OpacityCase{"4-bit grey with a transparent grey", "tbbn0g04.png", false},
                    OpacityCase{"palette with transparency", "tbbn3p08.png", false},
                    OpacityCase{"RGBA", "basn6a08.png", false},
                    OpacityCase{"grey with alpha", "basn4a08.png", false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(PictureOpacityTest, NoPictureIsNotOpaque) { EXPECT_FALSE(TPngImage().Opaque()); }

}  // namespace
