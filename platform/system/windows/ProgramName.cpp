#include "platform/system/ProgramName.h"

#include <windows.h>

#include <vector>
#include <wchar.h>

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
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name.data(), int(name.size()), nullptr, 0,
                                          nullptr, nullptr);
    std::string utf8(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name.data(), int(name.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    return utf8;
}
