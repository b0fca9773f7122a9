#include "FontSubstitutes.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>
#include <clocale>
#include <system_error>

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

// Variables Qt's platforms may take out of the environment as they start: xcb unsets the startup
// notification's identifier, and Wayland's activation token is its counterpart. Fontconfig reads
// the environment all through its parsing, and glibc's getenv is not safe against an unsetenv
// on another thread.
bool ToolkitStartChangesEnvironment() {
    return qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") ||
           qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN");
}

// The toolkit sets the process's locale while the thread runs; a locale of the thread's own
// keeps fontconfig's reading of numbers out of that, in the C locale as before the toolkit.
void InstallInCLocale() {
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = c ? uselocale(c) : locale_t{};
    FontSubstitutes::Install();
    if (c) {
        uselocale(previous);
        freelocale(c);
    }
}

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

std::jthread InstallConcurrently() {
    if (ToolkitStartChangesEnvironment()) {
        Install();
        return {};
    }
    try {
        return std::jthread(InstallInCLocale);
    } catch (const std::system_error&) {
        Install();  // no thread to be had (a limit on threads or memory): here, then
        return {};
    }
}

}  // namespace FontSubstitutes
