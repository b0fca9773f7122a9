// Why a window is getting the keyboard focus, for an edit box that selects all its text when the
// focus comes by the keyboard or the program, but not by a click or by its window being
// activated again. Whoever moves the focus for another cause says so for that while.
#pragma once

namespace FocusCause {

enum class Cause {
    Program,  // the program or the keyboard
    Click,    // a mouse button on the window
    Restore,  // the window it had before its form was deactivated, given back
};

Cause Current();

// Sets the cause while it lives.
class Scope {
public:
    explicit Scope(Cause cause);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Cause previous_;
};

}  // namespace FocusCause
