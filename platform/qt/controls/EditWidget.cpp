#include "EditWidget.h"

#include <QFocusEvent>

EditWidget::EditWidget(TEdit& edit) : PeerWidget(edit), edit_(edit) { ApplyColor(ResolvedColor()); }

std::string EditWidget::Text() const { return text().toStdString(); }

void EditWidget::SetText(const std::string& text) { setText(QString::fromStdString(text)); }

void EditWidget::SelectAll() { selectAll(); }

// Selects all on focus by keyboard or by the program; a click places the caret instead, and
// getting the window back keeps the selection the user left.
void EditWidget::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason: break;
        default: edit_.DoEnter();
    }
}

void EditWidget::ApplyColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, color);
    setPalette(palette);
}
