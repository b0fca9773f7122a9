// Where a form's keyboard focus goes when it is first activated: to the first windowed control
// in tab order, depth first, whose window takes the focus, which is then told it was entered
// (DoEnter). The rule is the form's; the window system only says what its windows can do.
#pragma once

class TWinControl;

// What the window system tells of a control's window.
class FocusWindows {
public:
    virtual ~FocusWindows() = default;
    // Whether it is shown and enabled: else neither it nor a window inside it takes the focus.
    virtual bool Reachable(const TWinControl& control) const = 0;
    // Whether it takes the focus itself (a tab stop), rather than only holding windows that do.
    virtual bool TabStop(const TWinControl& control) const = 0;
    virtual void Focus(TWinControl& control) const = 0;
};

// Gives the focus to the first control of `form` that takes it; false where none does.
bool FocusFirstControl(const TWinControl& form, const FocusWindows& windows);
