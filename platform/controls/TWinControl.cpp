#include "TWinControl.h"

#include "platform/winapi/Windows.h"

#include <algorithm>

TWinControl::TWinControl(QWidget* parent) : TControl(parent) {}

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

HWND TWinControl::Handle() {
    if (auto* parent = qobject_cast<TWinControl*>(parentWidget())) parent->Handle();
    return WindowTable::HandleOf(*this);
}

void TWinControl::ApplyTabOrder() {
    QList<TWinControl*> windowed = findChildren<TWinControl*>(Qt::FindDirectChildrenOnly);
    // Unordered controls (-1) keep their creation order after the ordered ones.
    std::stable_sort(windowed.begin(), windowed.end(), [](auto* a, auto* b) {
        return unsigned(a->TabOrder()) < unsigned(b->TabOrder());
    });
    for (qsizetype i = 1; i < windowed.size(); ++i) {
        QWidget::setTabOrder(windowed[i - 1], windowed[i]);
    }
    for (auto* control : windowed) control->ApplyTabOrder();
}

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) {
    if (!parent) return;
    for (QObject* sibling : parent->children()) {
        auto* control = qobject_cast<TControl*>(sibling);
        if (control && control->Windowed()) {
            stackUnder(control);
            break;
        }
    }
}
