#include "FormAccessibility.h"

#include "FormWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt asks for each class name of an object in turn, from its own up; a form's is QWidget's.
QAccessibleInterface* FormInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget")) return nullptr;
    auto* form = dynamic_cast<FormWindow*>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

// Qt installs the same factory only once.
void DescribeFormsAsWindows() { QAccessible::installFactory(FormInterface); }
