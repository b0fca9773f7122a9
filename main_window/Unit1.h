// The main window: a picture with a strip along its bottom that holds an edit box.
#pragma once

#include "platform/controls/TEdit.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPanel.h"
#include "platform/forms/TForm.h"
#include "platform/graphics/TPngImage.h"
#include "platform/system/SysUtils.h"

class TForm1 : public TForm {
public:
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TEdit* Edit1 = nullptr;

    void FormCreate(TObject* Sender);

    // The controls, filled in from the layout TFORM1, and the handler it names.
    const FormClass& Class() const override {
        static const FormClassOf<TForm1> type(
            "TForm1",
            {{"Panel1", &TForm1::Panel1}, {"Image1", &TForm1::Image1}, {"Edit1", &TForm1::Edit1}},
            {{"FormCreate", &TForm1::FormCreate}});
        return type;
    }

private:
    void SetWindowAlpha(HWND Wnd, int Alpha);
};

extern TForm1* Form1;
