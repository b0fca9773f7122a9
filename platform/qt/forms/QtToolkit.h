// The application's toolkit on Qt Widgets: the Qt application object, its event loop and
// message box, on X11 or Wayland.
#pragma once

#include "QtWindowSystem.h"
#include "platform/forms/Toolkit.h"

#include <memory>

class QApplication;

class QtToolkit final : public Toolkit {
public:
    QtToolkit();
    ~QtToolkit() override;

    WindowSystem& Windows() override { return windows_; }
    void Run(TForm& mainForm) override;
    void Quit() override;
    void ShowError(const std::string& title, const std::string& message) override;
    bool PrepareWindow(TForm& form) override;

private:
    std::unique_ptr<QApplication> application_;
    QtWindowSystem windows_;
    bool terminated_ = false;  // asked to end from outside
};
