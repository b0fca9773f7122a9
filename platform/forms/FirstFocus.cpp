#include "FirstFocus.h"

#include "platform/controls/TWinControl.h"

namespace {

TWinControl* FirstFocusable(const TWinControl& parent, const FocusWindows& windows) {
    for (TWinControl* control : parent.TabOrderedControls()) {
        if (!windows.Reachable(*control)) continue;
        if (windows.TabStop(*control)) return control;
        if (TWinControl* inner = FirstFocusable(*control, windows)) return inner;
    }
    return nullptr;
}

}  // namespace

bool FocusFirstControl(const TWinControl& form, const FocusWindows& windows) {
    TWinControl* control = FirstFocusable(form, windows);
    if (!control) return false;
    windows.Focus(*control);
    control->DoEnter();
    return true;
}
