// stripview: shows test.png from the working directory with a see-through strip along its bottom.
#include "main_window/Unit1.h"
#include "platform/forms/TApplication.h"

int main() {
    try {
        Application->Initialize();
        Application->MainFormOnTaskBar = true;
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        // The main form could not be built: say why, and end with a failure status.
        Application->ShowException(error);
        return 1;
    }
    return 0;
}
