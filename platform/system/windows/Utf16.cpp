/*
 * Converts text between UTF-8 and UTF-16. Each function calls the system twice, first for the
 * length and then to fill a string of exactly that size. The source's size is passed explicitly,
 * so no terminator is counted and embedded nulls are kept.
 */
#include "Utf16.h"

#include <windows.h>
#include <algorithm>
#include <climits>

std::wstring Utf16(const std::string& utf8) {
    // The system takes an int, so longer text is cut at INT_MAX bytes.
    const int size = int(std::min<std::size_t>(utf8.size(), INT_MAX));
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

std::string Utf8(const std::wstring& utf16) {
    const int size = int(std::min<std::size_t>(utf16.size(), INT_MAX));
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    // Zero comes back for empty input as well as for failure; both give an empty string.
    if (bytes <= 0) return {};
    std::string text(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), bytes, nullptr, nullptr);
    return text;
}
