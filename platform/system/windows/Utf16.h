// Text at the Windows boundary: the program keeps UTF-8, the system's …W functions take UTF-16.
#pragma once

#include <string>

// Invalid UTF-8 becomes U+FFFD rather than losing the text.
std::wstring Utf16(const std::string& utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf8(const std::wstring& utf16);
