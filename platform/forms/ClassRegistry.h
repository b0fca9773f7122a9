// The control classes a layout description may name, by their names.
#pragma once

#include "platform/base/Properties.h"

#include <optional>
#include <string>
#include <string_view>

class TControl;

namespace ClassRegistry {

// A control made for a layout: the control, and its properties as its class declares them.
struct Component {
    TControl* control;
    Properties::Object properties;
};

// A new control of the named class on `parent`, named `name` and being read from its layout;
// nullopt for a class not registered.
std::optional<Component> Create(std::string_view className, TControl& parent,
                                const std::string& name);

}  // namespace ClassRegistry
