// The application object: starts the toolkit, creates the forms, runs the message loop until the
// main form closes, and shows the standard error report for exceptions that reach it.
#pragma once

#include "TForm.h"
#include "Toolkit.h"
#include "platform/system/SysUtils.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TApplication {
public:
    TApplication();
    ~TApplication();

    // Starts the toolkit. Positions and sizes stay device pixels: no desktop scaling applies.
    // Throws Exception when there is no display to show windows on.
    void Initialize();

    // Our windows have no hidden application window to stand in for them on the taskbar: the
    // main form's own window always carries the button, which is what true asks for.
    bool MainFormOnTaskBar = false;

    // The caption of the error report; the executable's name unless set. UTF-8.
    std::string Title;

    // Creates a form of class T, stores it in `reference`, builds it from its layout and runs
    // its OnCreate handler. The first form created becomes the main form. When the layout
    // cannot be read, `reference` is reset and the EReadError goes on to the caller. When the
    // memory for the window the handler made is refused, that is reported and the form is built
    // again from its layout alone, as designed.
    template <class T>
    void CreateForm(T*& reference) {
        const auto build = [&reference]() -> std::unique_ptr<TForm> {
            auto form = std::make_unique<T>();
            reference = form.get();
            try {
                form->ReadLayoutResource();
            } catch (...) {
                reference = nullptr;
                throw;
            }
            return form;
        };
        Adopt(build(), build);
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and dispatches events until Terminate, or a termination request
    // (SIGTERM) closes the windows; then frees the forms.
    void Run();
    void Terminate();

    // The standard error report: a modal message box with the error icon and an OK button, and
    // the message as one line on standard error.
    void ShowException(const std::exception& error);

private:
    using FormBuilder = std::function<std::unique_ptr<TForm>()>;
    void Adopt(std::unique_ptr<TForm> form, const FormBuilder& rebuild);
    TForm* Keep(std::unique_ptr<TForm> form);
    void Forget(const TForm* form);
    void Shutdown();

    std::unique_ptr<Toolkit> toolkit_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
