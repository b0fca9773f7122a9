// The control classes a layout description may name, mapped to their factories.
#pragma once

#include <QString>

class QWidget;
class TControl;

namespace ClassRegistry {

// A new control of the named class on `parent`, or nullptr for a class not registered.
TControl* Create(const QString& className, QWidget* parent);

}  // namespace ClassRegistry
