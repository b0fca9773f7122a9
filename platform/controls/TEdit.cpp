#include "TEdit.h"

#include "WindowSystem.h"
#include "platform/base/Properties.h"

TEdit::TEdit(TControl* parent) : TWinControl(parent) { SetColor(Graphics::clWindow); }

const Properties::Table<TEdit>& TEdit::PropertyTable() {
    static const Properties::Table<TEdit> table(
        TWinControl::PropertyTable(), {Properties::Setter("Text", &TEdit::SetText),
                                       Properties::Member("AutoSelect", &TEdit::autoSelect_)});
    return table;
}

std::string TEdit::Text() const { return Editor() ? Editor()->Text() : text_; }

void TEdit::SetText(const std::string& text) {
    if (Editor())
        Editor()->SetText(text);
    else
        text_ = text;
}

void TEdit::DoEnter() {
    if (autoSelect_ && Editor()) Editor()->SelectAll();
}

std::unique_ptr<ControlPeer> TEdit::MakePeer(WindowSystem& system) {
    // The window takes the text over.
    std::unique_ptr<EditPeer> editor = system.MakeEdit(*this);
    // Peer() is still null here, as the base class stores the peer only after this returns, so the
    // text must be handed to the new editor directly.
    editor->SetText(text_);
    text_.clear();
    return editor;
}
