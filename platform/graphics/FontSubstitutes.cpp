#include "FontSubstitutes.h"

#include <fontconfig/fontconfig.h>

namespace {

// Tahoma is Verdana's narrower sibling; DejaVu Sans comes from Bitstream Vera, drawn to
// Verdana's proportions, and its text height at 11 pixels is the layout's 13. A strong
// binding outranks the language, so the choice holds in every locale; characters DejaVu Sans
// lacks (Japanese) still come from the fonts that have them.
constexpr char kRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="strong">
    <family>Tahoma</family>
    <prefer><family>DejaVu Sans</family></prefer>
  </alias>
</fontconfig>
)";

}  // namespace

namespace FontSubstitutes {

void Install() {
    FcConfig* config = FcInitLoadConfig();
    if (!config) return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kRules), FcTrue) &&
        FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config);  // takes its own reference
    }
    FcConfigDestroy(config);
}

}  // namespace FontSubstitutes
