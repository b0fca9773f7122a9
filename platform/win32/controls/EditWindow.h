// An edit box's window: the system's EDIT control, so input methods, caret, selection and the
// context menu are Windows' own. Its messages come here first, for AutoSelect: the focus by the
// keyboard or the program selects all, a click places the caret.
#pragma once

#include "NativeWindow.h"
#include "platform/controls/TEdit.h"
#include "platform/win32/graphics/GdiObject.h"

class EditWindow final : public EditPeer, public NativeWindow {
public:
    explicit EditWindow(TEdit& edit);
    void Changed(Change change) override;
    HWND Handle() override { return Window(); }

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SelectAll() override;

    HBRUSH ControlColor(HDC dc) override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TEdit& edit_;
    GdiObject<HBRUSH> brush_;  // the field's colour, where it is not the system's
};
