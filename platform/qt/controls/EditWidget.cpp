#include "EditWidget.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Selects all on focus by keyboard or by the program; a click places the caret instead, and
// getting the window back keeps the selection the user left.
class AutoSelectingLineEdit : public QLineEdit {
public:
    AutoSelectingLineEdit(QWidget* parent, TEdit& owner) : QLineEdit(parent), owner_(owner) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        switch (event->reason()) {
            case Qt::MouseFocusReason:
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason: break;
            default: owner_.DoEnter();
        }
    }

private:
    TEdit& owner_;
};

}  // namespace

EditWidget::EditWidget(TEdit& edit)
    : PeerWidget(edit), editor_(new AutoSelectingLineEdit(this, edit)) {
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    editor_->setGeometry(rect());
    ApplyColor(ResolvedColor());
}

std::string EditWidget::Text() const { return editor_->text().toStdString(); }

void EditWidget::SetText(const std::string& text) {
    editor_->setText(QString::fromStdString(text));
}

void EditWidget::SelectAll() { editor_->selectAll(); }

void EditWidget::ApplyColor(const QColor& color) {
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, color);
    editor_->setPalette(palette);
}

void EditWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    editor_->setGeometry(rect());
}
