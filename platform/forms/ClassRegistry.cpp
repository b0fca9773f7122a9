#include "ClassRegistry.h"

#include "platform/base/Properties.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPanel.h"

#include <array>

namespace ClassRegistry {
namespace {

using Factory = Component (*)(TControl& parent);

template <class T>
Component Make(TControl& parent) {
    // The constructor adds the control to its parent's children, so the parent deletes it.
    T* control = new T(&parent);
    return {control, Properties::Of(*control)};
}

struct Class {
    std::string_view name;
    Factory make;
};

constexpr std::array kClasses{
    Class{"TImage", &Make<TImage>},
    Class{"TPanel", &Make<TPanel>},
    Class{"TEdit", &Make<TEdit>},
};

}  // namespace

std::optional<Component> Create(std::string_view className, TControl& parent,
                                const std::string& name) {
    for (const Class& entry : kClasses) {
        if (entry.name != className) continue;
        Component component = entry.make(parent);
        component.control->SetName(name);
        // Set before the caller applies properties, so that bounds are measured against the
        // parent's designed size.
        component.control->SetLoading(true);
        return component;
    }
    return std::nullopt;
}

}  // namespace ClassRegistry
