#include "ClassRegistry.h"

#include "platform/controls/TEdit.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPanel.h"

#include <QHash>

namespace ClassRegistry {
namespace {

using Factory = TControl* (*)(QWidget* parent);

template <class T>
TControl* Make(QWidget* parent) {
    return new T(parent);
}

template <class T>
std::pair<QString, Factory> Entry() {
    return {QString::fromLatin1(T::staticMetaObject.className()), &Make<T>};
}

QHash<QString, Factory>& Classes() {
    static QHash<QString, Factory> classes{Entry<TImage>(), Entry<TPanel>(), Entry<TEdit>()};
    return classes;
}

}  // namespace

TControl* Create(const QString& className, QWidget* parent) {
    const Factory factory = Classes().value(className);
    return factory ? factory(parent) : nullptr;
}

}  // namespace ClassRegistry
