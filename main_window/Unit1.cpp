#include "Unit1.h"

#include <windows.h>

#include <memory>

TForm1* Form1 = nullptr;

// Shows test.png from the working directory at its natural size and makes the strip see-through.
// A picture that cannot be read leaves the designed window with an opaque strip; the exception
// goes on to the application's error report.
void TForm1::FormCreate(TObject* /*Sender*/) {
    {
        // The picture object is ours for this block alone and is freed on every way out.
        const auto Png = std::make_unique<TPngImage>();
        Png->LoadFromFile("test.png");
        SetClientWidth(Png->Width());
        SetClientHeight(Png->Height());
        Image1->Picture()->SetGraphic(Png.get());
    }
    SetWindowAlpha(Panel1->Handle(), 150);
}

// Gives a window the layered style and composes it at constant opacity alpha / 255.
void TForm1::SetWindowAlpha(HWND Wnd, int Alpha) {
    SetWindowLongW(Wnd, GWL_EXSTYLE, GetWindowLongW(Wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(Wnd, 0, BYTE(Alpha), LWA_ALPHA);
}
