#include "platform/system/ProgramName.h"

#include "Utf16.h"

#include <windows.h>

#include <wchar.h>
#include <vector>

std::string ProgramName() {
    // Long paths hold up to 32767 characters.
    std::vector<wchar_t> path(32768);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0 || length >= path.size()) return "stripview";
    std::wstring name(path.data(), length);
    name.erase(0, name.find_last_of(L"\\/") + 1);
    // As on other systems, the caption names the program, not its file.
    if (const auto dot = name.rfind(L'.');
        dot != std::wstring::npos && dot > 0 && _wcsicmp(name.c_str() + dot, L".exe") == 0) {
        name.erase(dot);
    }
    return Utf8(name);
}
