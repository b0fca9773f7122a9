// Writes one of the error line cases to the console it was started in, as its standard error,
// after setting the console's code page: `write_error_line CASE CODEPAGE`. The console test
// starts it in a pseudo console and reads what the console shows.
#include "platform/system/ErrorOutput.h"
#include "tests/shared/windows/ErrorLineCases.h"

#include <windows.h>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int index = std::atoi(argv[1]);
    if (index < 0 || index >= errorLineCaseCount) return 2;
    // Opened by name: the handles a started process inherits may be the parent's pipes.
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return 3;
    if (!SetConsoleOutputCP(UINT(std::atoi(argv[2])))) return 4;
    SetStdHandle(STD_ERROR_HANDLE, console);
    ErrorOutput::WriteLine(errorLineCases[index].program, errorLineCases[index].message);
    return 0;
}
