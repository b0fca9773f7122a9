// An edit box's widget: Qt's line edit, so input methods, caret, selection and the context
// menu behave as the desktop's do.
#pragma once

#include "PeerWidget.h"
#include "platform/controls/TEdit.h"

class QLineEdit;

class EditWidget : public PeerWidget<EditPeer> {
public:
    explicit EditWidget(TEdit& edit);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SelectAll() override;
    QLineEdit* Editor() const { return editor_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void ApplyColor(const QColor& color) override;  // the field behind the text

private:
    QLineEdit* editor_;
};
