// The error line as a Windows program's standard error takes it: a file or pipe gets the UTF-8
// bytes whatever the code page, a console the characters, and a program without standard error
// writes nothing.
// Pseudo consoles came with Windows 10 1809.
#define NTDDI_VERSION 0x0A000006
#include "platform/system/ErrorOutput.h"
#include "tests/common/CaseName.h"
#include "tests/shared/TemporaryFolder.h"
#include "tests/shared/windows/ErrorLineCases.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// Found next to the row's type, so a failure names the row.
void PrintTo(const ErrorLineCase& c, std::ostream* os) { *os << c.what; }

namespace {

// Makes `handle` the process's standard error for as long as it lives.
class StandardErrorAs {
public:
    explicit StandardErrorAs(HANDLE handle) : saved_(GetStdHandle(STD_ERROR_HANDLE)) {
        SetStdHandle(STD_ERROR_HANDLE, handle);
    }
    ~StandardErrorAs() { SetStdHandle(STD_ERROR_HANDLE, saved_); }
    StandardErrorAs(const StandardErrorAs&) = delete;
    StandardErrorAs& operator=(const StandardErrorAs&) = delete;

private:
    HANDLE saved_;
};

// Everything that arrives at a pipe's reading end until the last writer closes it.
std::string ReadAll(HANDLE readEnd) {
    std::string received;
    char buffer[1000];
    DWORD n = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        received.append(buffer, n);
    }
    return received;
}

class ErrorOutputTest : public TemporaryFolder {
protected:
    HANDLE CreateForWriting(const std::filesystem::path& path) {
        return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

class ErrorLineTest : public ErrorOutputTest, public testing::WithParamInterface<ErrorLineCase> {};

TEST_P(ErrorLineTest, AFileGetsTheLineInUtf8) {
    const ErrorLineCase& c = GetParam();
    const std::filesystem::path path = folder_ / u8"エラー.txt";
    const HANDLE file = CreateForWriting(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    {
        StandardErrorAs standardError(file);
        ErrorOutput::WriteLine(c.program, c.message);
    }
    CloseHandle(file);
    EXPECT_EQ(Read(path), c.line);
}

// The text of what a pseudo console passes on, UTF-8 among terminal control sequences: the
// sequences (CSI ones, and OSC ones such as the window's title) are dropped.
std::string TextOf(const std::string& terminalOutput) {
    std::string text;
    for (std::size_t i = 0; i < terminalOutput.size(); ++i) {
        if (terminalOutput[i] != '\x1b' || i + 1 == terminalOutput.size()) {
            text += terminalOutput[i];
        } else if (terminalOutput[i + 1] == '[') {
            i += 2;
            while (i < terminalOutput.size() &&
                   !(terminalOutput[i] >= 0x40 && terminalOutput[i] <= 0x7e))
                ++i;
        } else if (terminalOutput[i + 1] == ']') {
            i = terminalOutput.find('\a', i);
            if (i == std::string::npos) break;
        }
    }
    return text;
}

// Runs `commandLine` in a pseudo console of its own and gives what the console shows.
std::string ShownInConsole(std::wstring commandLine, DWORD& exitCode) {
    HANDLE inputRead, inputWrite, outputRead, outputWrite;
    if (!CreatePipe(&inputRead, &inputWrite, nullptr, 0)) return "no pipe";
    if (!CreatePipe(&outputRead, &outputWrite, nullptr, 0)) return "no pipe";
    // Creating the console has failed once in a full run of the suite under Wine, before the
    // program under test was started, and not again in hundreds of runs: it is asked again, a
    // few times, before the test gives up and names the error.
    HPCON console = nullptr;
    HRESULT created = E_FAIL;
    for (int attempt = 0; attempt < 5 && FAILED(created); ++attempt) {
        if (attempt > 0) Sleep(200);
        created = CreatePseudoConsole(COORD{120, 25}, inputRead, outputWrite, 0, &console);
    }
    // The console holds the ends it was given.
    CloseHandle(inputRead);
    CloseHandle(outputWrite);
    if (FAILED(created)) {
        CloseHandle(inputWrite);
        CloseHandle(outputRead);
        char error[64];
        std::snprintf(error, sizeof error, "no pseudo console: HRESULT 0x%08lx",
                      static_cast<unsigned long>(created));
        return error;
    }
    std::string output;
    std::thread reader([&] { output = ReadAll(outputRead); });
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::string attributes(size, '\0');
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    InitializeProcThreadAttributeList(list, 1, 0, &size);
    UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console, sizeof console,
                              nullptr, nullptr);
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    // No standard handles, or the child would inherit the test's own pipes to CTest.
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.lpAttributeList = list;
    PROCESS_INFORMATION process{};
    exitCode = DWORD(-1);
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                       EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                       &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DeleteProcThreadAttributeList(list);
    ClosePseudoConsole(console);
    reader.join();
    CloseHandle(inputWrite);
    CloseHandle(outputRead);
    return TextOf(output);
}

// The helper that writes a case's line to its console lies next to the tests.
std::wstring ErrorLineWriter() {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    return (std::filesystem::path(std::wstring(self, length)).parent_path() /
            "write_error_line.exe")
        .wstring();
}

// A console shows the characters whatever its code page: the US one, and the Japanese one that
// UTF-8 bytes would come out of garbled too.
TEST_P(ErrorLineTest, AConsoleShowsTheCharactersWhateverItsCodePage) {
    const ErrorLineCase& c = GetParam();
    // The table's row: the test holds a copy of it.
    int index = 0;
    while (errorLineCases[index].what != c.what) ++index;
    // The console passes on no blanks at a line's end, and ends the line with CR LF.
    std::string shown = c.line;
    shown.pop_back();
    shown.erase(shown.find_last_not_of(' ') + 1);
    shown += "\r\n";
    for (const int codePage : {437, 932}) {
        SCOPED_TRACE("code page " + std::to_string(codePage));
        DWORD exitCode = 0;
        const std::string text =
            ShownInConsole(L"\"" + ErrorLineWriter() + L"\" " + std::to_wstring(index) + L" " +
                               std::to_wstring(codePage),
                           exitCode);
        EXPECT_EQ(exitCode, 0u);
        EXPECT_EQ(text, shown);
    }
}

INSTANTIATE_TEST_SUITE_P(ErrorOutputTest, ErrorLineTest, testing::ValuesIn(errorLineCases),
                         NameByWhat());

// A line longer than the pipe holds is written whole while the reader takes it.
TEST_F(ErrorOutputTest, APipeGetsALongLineWhole) {
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 4096)) << GetLastError();
    std::string received;
    std::thread reader([&] { received = ReadAll(readEnd); });
    std::string message;
    std::string line = "stripview: ";
    for (int i = 0; i < 20000; ++i) {
        message += "画像\n";
        line += "画像 ";
    }
    {
        StandardErrorAs standardError(writeEnd);
        ErrorOutput::WriteLine("stripview", message);
    }
    CloseHandle(writeEnd);
    reader.join();
    CloseHandle(readEnd);
    EXPECT_EQ(received.size(), line.size() + 1);
    EXPECT_EQ(received, line + "\n");
}

struct NoHandleCase {
    const char* what;
    HANDLE handle;
};

void PrintTo(const NoHandleCase& c, std::ostream* os) { *os << c.what; }

class NoStandardErrorTest : public ErrorOutputTest,
                            public testing::WithParamInterface<NoHandleCase> {};

// A program of the GUI subsystem started without a console has no standard error handle: the
// line goes nowhere, not to the handle the process had before.
TEST_P(NoStandardErrorTest, WritesNothing) {
    const std::filesystem::path path = folder_ / "before.txt";
    const HANDLE file = CreateForWriting(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    {
        StandardErrorAs before(file);
        StandardErrorAs none(GetParam().handle);
        ErrorOutput::WriteLine("stripview", "画像を開けません");
        EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), GetParam().handle);
    }
    CloseHandle(file);
    EXPECT_EQ(Read(path), "");
}

const NoHandleCase noHandleCases[] = {
    {"null", nullptr},
    {"invalid", INVALID_HANDLE_VALUE},
};
INSTANTIATE_TEST_SUITE_P(ErrorOutputTest, NoStandardErrorTest, testing::ValuesIn(noHandleCases),
                         NameByWhat());

}  // namespace
