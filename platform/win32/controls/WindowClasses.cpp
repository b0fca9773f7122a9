#include "WindowClasses.h"

#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"
#include "platform/win32/controls/NativeWindow.h"

namespace WindowClasses {
namespace {

void RegisterWindowClass(const wchar_t* name) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Painted whole again on every change of size: a panel centres its caption, a form places
    // its controls anew.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = NativeWindow::Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Exception(Messages::SystemReason(int(GetLastError())));
}

}  // namespace

void Register() {
    RegisterWindowClass(Form);
    RegisterWindowClass(Panel);
}

}  // namespace WindowClasses
