// The catalogue: names go into the texts as they are, and every reason the PNG decoder or the
// system can give has words of the build's language.
#include "platform/png/Reasons.h"
#include "platform/system/Messages.h"
#include "tests/common/LatinLetterWords.h"
#include "tests/shared/OpenErrors.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <string>
#include <vector>

namespace {

// What LatinLetterWords gives for a text it finds nothing in. Comparing whole lists, not just
// their emptiness, makes a failure print the words that were found.
const std::vector<std::string> NoWords;

// A text filled in by one replacement after another would also replace the "%2" inside a file name
// already put in, so the name could no longer be found whole in the message.
TEST(MessagesTest, NamesHoldingPlaceholdersStayAsTheyAre) {
    const std::string file = "a%1b%2c%3.png";
    const std::string folder = "/tmp/%2%1";
    struct Case {
        const char* what;
        std::string message;
        std::vector<std::string> names;
    };
    // Only the file and folder are looked for afterwards; the "%1" and "%3" given as last
    // arguments are there to disturb the filling. OpenErrors() must not be empty, since its first
    // code is used here.
    const Case cases[] = {
        {"FileNotFound", Messages::FileNotFound(file, folder), {file, folder}},
        {"FileAccessDenied", Messages::FileAccessDenied(file, folder), {file, folder}},
        {"FileNotRegular", Messages::FileNotRegular(file, folder), {file, folder}},
        {"FileLockedForWriting", Messages::FileLockedForWriting(file, folder), {file, folder}},
        {"FileOpenFailed", Messages::FileOpenFailed(file, folder, OpenErrors()[0]), {file, folder}},
        {"NotAPngPicture", Messages::NotAPngPicture(file), {file}},
        {"DamagedPicture",
         Messages::DamagedPicture(file, PngDecoder::Reason(SPNG_ECHUNK_CRC)),
         {file}},
        {"PictureTooLarge", Messages::PictureTooLarge(file, 70000, 3), {file}},
        {"PictureDataTooLarge", Messages::PictureDataTooLarge(file), {file}},
        {"LayoutSyntax", Messages::LayoutSyntax(file, 12, folder), {file, folder}},
        {"UnknownClass", Messages::UnknownClass(file, folder), {file, folder}},
        {"UnknownProperty", Messages::UnknownProperty(file, folder), {file, folder}},
        {"InvalidPropertyValue",
         Messages::InvalidPropertyValue(file, folder, "%1"),
         {file, folder}},
        {"FieldTypeMismatch", Messages::FieldTypeMismatch(file, folder, "%3"), {file, folder}},
        {"DisplayUnreachable", Messages::DisplayUnreachable(file), {file}},
    };
    for (const Case& c : cases) {
        for (const std::string& name : c.names) {
            EXPECT_TRUE(c.message.find(name) != std::string::npos) << c.what << ": " << c.message;
        }
    }
    // The width has to appear as plain digits: "70,000" or "70 000" would fail.
    EXPECT_NE(Messages::PictureTooLarge(file, 70000, 3).find("70000"), std::string::npos);
}

TEST(MessagesTest, EveryDecoderErrorHasWordsOfItsOwn) {
    const std::string unknown = PngDecoder::Reason(123456);
    // Without this stop, a missing number would make the substr below take the whole text, a
    // prefix hardly any reason starts with, and the loop would pass without checking much.
    ASSERT_NE(unknown.find("123456"), std::string::npos) << "an unknown code shows its number";
    // The words before the number mark the fallback text. They must not be empty, as every string
    // starts with an empty one and each code would then fail.
    const std::string unknownWords = unknown.substr(0, unknown.find("123456"));
    // Walks the decoder's codes by value from the negative I/O errors upwards, so SPNG_OK lies
    // within the range and is skipped as no error.
    for (int code = SPNG_IO_ERROR; code <= SPNG_ENOTFINAL; ++code) {
        if (code == SPNG_OK) continue;
        const std::string reason = PngDecoder::Reason(code);
        EXPECT_FALSE(reason.starts_with(unknownWords)) << code << ": " << reason;
        EXPECT_EQ(LatinLetterWords(reason), NoWords) << code << ": " << reason;
        // The file name is left empty because its own Latin letters would be counted as words.
        EXPECT_EQ(LatinLetterWords(Messages::DamagedPicture("", PngDecoder::Reason(code))), NoWords)
            << code;
    }
}

TEST(MessagesTest, OpenFailuresGiveTheSystemsReasonInWords) {
    const std::string unknown = Messages::SystemReason(123456);
    ASSERT_NE(unknown.find("123456"), std::string::npos) << "an unknown value shows its number";
    const std::string unknownWords = unknown.substr(0, unknown.find("123456"));
    // The codes come from OpenErrors() since they differ between systems; the names stay empty so
    // that only the catalogue's words and the system's reason are examined.
    for (int error : OpenErrors()) {
        const std::string message = Messages::FileOpenFailed("", "", error);
        EXPECT_FALSE(Messages::SystemReason(error).starts_with(unknownWords)) << error;
        EXPECT_EQ(LatinLetterWords(message), NoWords) << error << ": " << message;
    }
}

}  // namespace
