// The application's toolkit on user32: our window classes, the thread's message loop, and the
// system's message box.
#pragma once

#include "Win32WindowSystem.h"
#include "platform/forms/Toolkit.h"

class Win32Toolkit final : public Toolkit {
public:
    Win32Toolkit();

    WindowSystem& Windows() override { return windows_; }
    void Run(TForm& mainForm) override;
    void Quit() override;
    void ShowError(const std::string& title, const std::string& message) override;
    bool PrepareWindow(TForm& form) override;

private:
    Win32WindowSystem windows_;
    bool quit_ = false;
};
