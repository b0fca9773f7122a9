#include "FontConfiguration.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>
#include <clocale>
#include <system_error>

namespace {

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
void LoadInCLocale() {
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = c ? uselocale(c) : locale_t{};
    FontConfiguration::Load();
    if (c) {
        uselocale(previous);
        freelocale(c);
    }
}

}  // namespace

namespace FontConfiguration {

void Load() { FcInit(); }

std::jthread LoadConcurrently() {
    if (ToolkitStartChangesEnvironment()) {
        Load();
        return {};
    }
    try {
        return std::jthread(LoadInCLocale);
    } catch (const std::system_error&) {
        Load();  // no thread to be had (a limit on threads or memory): here, then
        return {};
    }
}

}  // namespace FontConfiguration
