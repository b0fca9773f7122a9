// What the application object needs of the window system it runs on: its event loop, its
// error box, and the windows' memory. Each window system has its own, and the build links it.
#pragma once

#include <memory>
#include <string>

class TForm;
class WindowSystem;

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Starts the window system's toolkit. Throws Exception when there is nothing to show
    // windows on.
    static std::unique_ptr<Toolkit> Start();

    // Where the controls get their windows from while the toolkit runs.
    virtual WindowSystem& Windows() = 0;
    // Shows `mainForm` and dispatches events until Quit, or until a request from outside (a
    // session ending) has closed every window; nothing at all once such a request has come.
    virtual void Run(TForm& mainForm) = 0;
    virtual void Quit() = 0;
    // A modal error box with the error icon and an OK button.
    virtual void ShowError(const std::string& title, const std::string& message) = 0;
    // Allocates the buffer the form's window is painted into at the window's present size;
    // false where the memory for it was refused and the form must not be shown at that size.
    virtual bool PrepareWindow(TForm& form) = 0;
};
