// Every picture of the PNG test suite, decoded as the program decodes test.png: the valid ones to
// the reference pixels, straight RGBA, the corrupt ones (names starting with x) refused.
#include "DecodedPicture.h"
#include "platform/system/SysUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Runs one parameterised test for each .png file found in the suite's folder. A leading x in the
// name expects Decode to throw EInvalidGraphic; other names expect pixels equal to the numbers in
// a JSON file of the same stem. BitDepth decides which JSON file is read and how closely samples
// must agree.
const std::filesystem::path kSuite = PNGSUITE_DIR;

std::vector<std::string> SuitePictures() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite / "png"))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting keeps the order of the tests stable between runs.
    std::sort(names.begin(), names.end());
    return names;
}

// The reference's samples, RGBA row by row; empty where there is no such reference.
std::vector<int> Reference(const std::string& name) {
    std::ifstream file(kSuite / "json" / (name + ".json"));
    if (!file) return {};
    return nlohmann::json::parse(file).get<std::vector<int>>();
}

// Signature (8 bytes), chunk length and type (4 each), width and height (4 each) fill bytes 0 to
// 23, so the depth is byte 24. A shorter file leaves it 0.
int BitDepth(const std::filesystem::path& path) {
    char header[25] = {};
    std::ifstream(path, std::ios::binary).read(header, sizeof header);
    return static_cast<unsigned char>(header[24]);  // IHDR's bit depth
}

class PngSuiteTest : public testing::TestWithParam<std::string> {};

TEST(PngSuiteFilesTest, AreThere) {
    // The parameterised tests cover just the files found, so missing pictures would go unnoticed
    // without this count.
    EXPECT_EQ(SuitePictures().size(), 175u) << "PNG test suite expected in " << kSuite;
}

TEST_P(PngSuiteTest, DecodesToTheReferenceOrIsRefused) {
    const std::string file = GetParam();
    const std::string name = file.substr(0, file.size() - 4);
    const std::filesystem::path path = kSuite / "png" / file;
    if (file.starts_with('x')) {
        EXPECT_THROW(DecodePicture(path), EInvalidGraphic);
        return;
    }
    DecodedPicture decoded;
    ASSERT_NO_THROW(decoded = DecodePicture(path));

    // 16-bit pictures are compared with their 8-bit reduction: exact where it is rounded here,
    // within one of the reduction another decoder made.
    const bool deep = BitDepth(path) == 16;
    std::vector<int> reference = Reference(deep ? name + "_to8" : name);
    const bool reduceHere = deep && reference.empty();
    if (reduceHere) reference = Reference(name);
    ASSERT_EQ(reference.size(), decoded.pixels.size()) << name;
    const int tolerance = deep && !reduceHere ? 1 : 0;

    int mismatches = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const int expected = reduceHere ? (reference[i] * 255 + 32767) / 65535 : reference[i];
        const int actual = decoded.pixels[i];
        if (std::abs(actual - expected) > tolerance && mismatches++ < 3) {
            const std::size_t pixel = i / 4;
            ADD_FAILURE() << name << " at " << pixel % decoded.width << "," << pixel / decoded.width
                          << " sample " << i % 4 << ": got " << actual << " expected " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Suite, PngSuiteTest, testing::ValuesIn(SuitePictures()),
                         [](const auto& info) {
                             // Test names may not contain a dot, so the extension goes.
                             return info.param.substr(0, info.param.size() - 4);
                         });

}  // namespace
