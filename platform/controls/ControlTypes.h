// Enumerations that a layout description sets on controls and forms by name.
#pragma once

#include "platform/base/EnumKeys.h"
#include "platform/base/Flags.h"

#include <array>

namespace Controls {

// How a control follows its parent's client area.
enum TAlign {
    alNone,    // placed by its bounds and anchors
    alClient,  // fills the parent's client area
};
constexpr auto KeysOf(TAlign) {
    return std::to_array<EnumKey>({{"alNone", alNone}, {"alClient", alClient}});
}

// The parent's edges whose distance the control keeps when the parent's client area changes.
enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = Flags<TAnchorKind>;
constexpr auto KeysOf(TAnchorKind) {
    return std::to_array<EnumKey>(
        {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}});
}

// Where a form first appears on the screen.
enum TPosition {
    poDesigned,       // at its Left and Top
    poDesktopCenter,  // centred on the rectangle spanning all monitors
};
constexpr auto KeysOf(TPosition) {
    return std::to_array<EnumKey>(
        {{"poDesigned", poDesigned}, {"poDesktopCenter", poDesktopCenter}});
}

// The style of a panel's outer bevel.
enum TBevelCut { bvNone, bvLowered, bvRaised };
constexpr auto KeysOf(TBevelCut) {
    return std::to_array<EnumKey>(
        {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}});
}

}  // namespace Controls
