#include "TEdit.h"

#include "platform/forms/QtPropertyValues.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Selects all on focus by keyboard or by the program; a click places the caret instead, and
// getting the window back keeps the selection the user left.
class AutoSelectingLineEdit : public QLineEdit {
public:
    AutoSelectingLineEdit(TEdit* owner) : QLineEdit(owner), owner_(owner) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        switch (event->reason()) {
            case Qt::MouseFocusReason:
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason: break;
            default: owner_->DoEnter();
        }
    }

private:
    TEdit* owner_;
};

}  // namespace

TEdit::TEdit(QWidget* parent) : TWinControl(parent), editor_(new AutoSelectingLineEdit(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    SetColor(Graphics::clWindow);
}

const Properties::Table<TEdit>& TEdit::PropertyTable() {
    static const Properties::Table<TEdit> table(
        TWinControl::PropertyTable(), {Properties::Setter("Text", &TEdit::SetText),
                                       Properties::Member("AutoSelect", &TEdit::autoSelect_)});
    return table;
}

QString TEdit::Text() const { return editor_->text(); }

void TEdit::SetText(const QString& text) { editor_->setText(text); }

void TEdit::DoEnter() {
    if (autoSelect_) editor_->selectAll();
}

void TEdit::ApplyColor(const QColor& color) {
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, color);
    editor_->setPalette(palette);
}

void TEdit::resizeEvent(QResizeEvent* event) {
    TWinControl::resizeEvent(event);
    editor_->setGeometry(rect());
}
