// A single-line edit box with a border; its window is the window system's own edit control, so
// input methods, caret and selection behave as the desktop's do. With AutoSelect it selects all
// its text when it gets the focus other than by a mouse click.
#pragma once

#include "TWinControl.h"

#include <string>

class TEdit : public TWinControl {
public:
    explicit TEdit(TControl* parent);
    static const Properties::Table<TEdit>& PropertyTable();

    // UTF-8; once the edit box has its window, the window holds the text the user typed.
    std::string Text() const;
    void SetText(const std::string& text);
    bool AutoSelect() const { return autoSelect_; }

    void DoEnter() override;

protected:
    std::unique_ptr<ControlPeer> MakePeer(WindowSystem& system) override;

private:
    EditPeer* Editor() const { return static_cast<EditPeer*>(Peer()); }

    std::string text_;  // until the window holds it
    bool autoSelect_ = true;
};
