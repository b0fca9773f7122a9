// The keys an enumeration's values are named by in a layout description. Each enumeration a
// layout sets declares `constexpr auto KeysOf(TEnum)` beside itself, returning its keys; an
// enumeration whose every whole number is a value too (colours) also declares
// `constexpr bool AnyNumberIsValue(TEnum)`.
#pragma once

#include <optional>
#include <span>
#include <string_view>

struct EnumKey {
    std::string_view key;
    int value;
};

inline std::optional<int> ValueOfKey(std::span<const EnumKey> keys, std::string_view key) {
    for (const EnumKey& k : keys) {
        if (k.key == key) return k.value;
    }
    return std::nullopt;
}

inline bool IsNamedValue(std::span<const EnumKey> keys, int value) {
    for (const EnumKey& k : keys) {
        if (k.value == value) return true;
    }
    return false;
}
