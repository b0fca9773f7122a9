#include "TWinControl.h"

#include "platform/base/Properties.h"

#include <algorithm>

TWinControl::TWinControl(TControl* parent) : TControl(parent) {}

const Properties::Table<TWinControl>& TWinControl::PropertyTable() {
    static const Properties::Table<TWinControl> table(
        TControl::PropertyTable(),
        {
            Properties::Setter("TabOrder", &TWinControl::SetTabOrder),
            Properties::Member("DoubleBuffered", &TWinControl::doubleBuffered_),
            Properties::Member("ParentDoubleBuffered", &TWinControl::parentDoubleBuffered_),
        });
    return table;
}

void TWinControl::SetTabOrder(int order) { tabOrder_ = order; }

std::vector<TWinControl*> TWinControl::TabOrderedControls() const {
    std::vector<TWinControl*> windowed;
    for (TControl* control : Controls()) {
        if (auto* winControl = dynamic_cast<TWinControl*>(control)) windowed.push_back(winControl);
    }
    // Unordered controls (-1) keep their creation order after the ordered ones.
    std::stable_sort(windowed.begin(), windowed.end(), [](auto* a, auto* b) {
        // As unsigned, -1 becomes the largest value and sorts last: orders -1, 2, 0 come out as 0,
        // 2, -1.
        return unsigned(a->TabOrder()) < unsigned(b->TabOrder());
    });
    return windowed;
}

HWND TWinControl::Handle() {
    // Must come first: it either leaves a peer in place or throws, so Peer() can be dereferenced
    // next.
    PeerNeeded();
    return Peer()->Handle();
}
