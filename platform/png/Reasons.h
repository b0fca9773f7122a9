// The decoder's reasons in the user's words, one catalogue a language
// (Reasons_<language>.cpp, picked by the build as the platform's messages are).
#pragma once

#include <string>

namespace PngDecoder {

// The words for a libspng error code; a code without words of its own is shown with its number.
std::string Reason(int decoderError);

}  // namespace PngDecoder
