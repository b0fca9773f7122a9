// An edit box's widget: Qt's line edit itself, so input methods, caret, selection, the context
// menu and screen readers treat it as the desktop's own.
#pragma once

#include "PeerWidget.h"
#include "platform/controls/TEdit.h"

#include <QLineEdit>

class EditWidget : public PeerWidget<EditPeer, QLineEdit> {
public:
    explicit EditWidget(TEdit& edit);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SelectAll() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void ApplyColor(const QColor& color) override;  // the field behind the text

private:
    TEdit& edit_;
};
