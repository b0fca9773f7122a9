#include "TPanel.h"

#include "WindowSystem.h"
#include "platform/base/Properties.h"

const Properties::Table<TPanel>& TPanel::PropertyTable() {
    static const Properties::Table<TPanel> table(
        TWinControl::PropertyTable(),
        {
            Properties::Setter("Caption", &TPanel::SetCaption),
            Properties::Setter("BevelOuter", &TPanel::SetBevelOuter),
            Properties::Setter("ParentBackground", &TPanel::SetParentBackground),
        });
    return table;
}

void TPanel::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
}

void TPanel::SetBevelOuter(Controls::TBevelCut bevel) {
    if (bevel == bevelOuter_) return;
    bevelOuter_ = bevel;
    Invalidate();
}

void TPanel::SetParentBackground(bool parentBackground) {
    if (parentBackground == parentBackground_) return;
    parentBackground_ = parentBackground;
    Invalidate();
}

std::unique_ptr<ControlPeer> TPanel::MakePeer(WindowSystem& system) {
    return system.MakePanel(*this);
}
