// The error line on Windows: a console is written in UTF-16, so Japanese shows whatever its code
// page; a pipe or file gets the UTF-8 bytes as they are, for the program reading them.
#include "platform/system/ErrorOutput.h"

#include "Utf16.h"

#include <windows.h>
#include <algorithm>
#include <string>

namespace {

void WriteToConsole(HANDLE console, const std::string& line) {
    const std::wstring text = Utf16(line);
    for (std::size_t written = 0; written < text.size();) {
        const DWORD piece = DWORD(std::min<std::size_t>(text.size() - written, MAXDWORD));
        DWORD n = 0;
        if (!WriteConsoleW(console, text.data() + written, piece, &n, nullptr) || n == 0) break;
        written += n;
    }
}

void WriteBytes(HANDLE file, const std::string& bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        const DWORD piece = DWORD(std::min<std::size_t>(bytes.size() - written, MAXDWORD));
        DWORD n = 0;
        if (!WriteFile(file, bytes.data() + written, piece, &n, nullptr) || n == 0) break;
        written += n;
    }
}

}  // namespace

namespace ErrorOutput {

void WriteLine(const std::string& program, const std::string& message) {
    std::string line = program + ": " + message;
    std::replace(line.begin(), line.end(), '\n', ' ');
    line += '\n';
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    // A program of the GUI subsystem started from Explorer has no standard error.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        WriteToConsole(handle, line);
    } else {
        WriteBytes(handle, line);
    }
}

}  // namespace ErrorOutput
