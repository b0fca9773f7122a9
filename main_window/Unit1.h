// The main window: a picture with a strip along its bottom that holds an edit box.
#pragma once

#include "platform/controls/TEdit.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPanel.h"
#include "platform/forms/TForm.h"
#include "platform/system/SysUtils.h"

class TForm1 : public TForm {
    Q_OBJECT
    // The controls, filled in from the layout TFORM1.
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TImage* Image1 MEMBER Image1)
    Q_PROPERTY(TEdit* Edit1 MEMBER Edit1)

public:
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TEdit* Edit1 = nullptr;

    Q_INVOKABLE void FormCreate(TObject* Sender);

private:
    void SetWindowAlpha(HWND Wnd, int Alpha);
};

extern TForm1* Form1;
