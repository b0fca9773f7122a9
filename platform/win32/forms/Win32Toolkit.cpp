#include "Win32Toolkit.h"

#include "platform/forms/TForm.h"
#include "platform/system/windows/Utf16.h"
#include "platform/win32/controls/WindowClasses.h"

#include "platform/win32/WindowsApi.h"

std::unique_ptr<Toolkit> Toolkit::Start() { return std::make_unique<Win32Toolkit>(); }

Win32Toolkit::Win32Toolkit() {
    // Every position in a layout is a device pixel, and a picture is shown 1:1: the system must
    // not stretch our windows on a scaled desktop.
    SetProcessDPIAware();
    WindowClasses::Register();
}

void Win32Toolkit::Run(TForm& mainForm) {
    if (quit_) return;
    mainForm.Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Toolkit::Quit() {
    quit_ = true;
    PostQuitMessage(0);
}

void Win32Toolkit::ShowError(const std::string& title, const std::string& message) {
    // Owned by our active window where there is one, so that it stays in front of it.
    MessageBoxW(GetActiveWindow(), Utf16(message).c_str(), Utf16(title).c_str(),
                MB_OK | MB_ICONERROR);
}

// A window's buffer is the system's, made as it paints: nothing to refuse here.
bool Win32Toolkit::PrepareWindow(TForm&) { return true; }
