/*
 * Turns layout values into plain C++ values and finds the property a name stands for. Each reader
 * answers nullopt for a value of the wrong kind, so a refusal stays distinct from zero, false or
 * an empty set. Object::Find walks from a class's table to its bases' and binds the entry to the
 * object, after which BoundProperty calls through that entry.
 */
#include "Properties.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Properties {

std::optional<int> Integer(const Value& value) {
    constexpr double kLimit = 1 << 24;
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Written as a negated comparison so that NaN is refused too, and tested before the cast,
    // which is undefined for a double outside int's range. 3.0 passes; 2.5 does not.
    if (!(std::abs(number) <= kLimit) || number != double(int(number))) return std::nullopt;
    return int(number);
}

std::optional<bool> Boolean(const Value& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> Text(const Value& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<int> Enumerated(const Value& value, std::span<const EnumKey> keys, bool anyNumber) {
    if (value.is_string()) return ValueOfKey(keys, value.get_ref<const std::string&>());
    const std::optional<int> number = Integer(value);
    if (number && !anyNumber && !IsNamedValue(keys, *number)) return std::nullopt;
    return number;
}

std::optional<int> KeySet(const Value& value, std::span<const EnumKey> keys) {
    if (!value.is_array()) return std::nullopt;
    // An empty list is valid and gives 0. Repeated keys change nothing, while one unknown key
    // refuses the whole list.
    int bits = 0;
    for (const Value& item : value) {
        if (!item.is_string()) return std::nullopt;
        const std::optional<int> flag = ValueOfKey(keys, item.get_ref<const std::string&>());
        if (!flag) return std::nullopt;
        bits |= *flag;
    }
    return bits;
}

std::optional<Placement::Size> Size(const Value& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    const std::optional<int> width = Integer(value[0]), height = Integer(value[1]);
    if (!width || !height) return std::nullopt;
    return Placement::Size{*width, *height};
}

std::optional<BoundProperty> Object::Find(std::string_view name) const {
    void* object = object_;
    for (const TableBase* table = table_; table; table = table->base_) {
        const auto found = table->own_.find(name);
        if (found != table->own_.end()) return BoundProperty(found->second, object);
        // The pointer must move with the table: a base part may lie at another address, and an
        // entry casts the pointer straight back to the class that declared it.
        if (table->toBase_) object = table->toBase_(object);
    }
    return std::nullopt;
}

bool BoundProperty::HoldsObject() const { return bool(entry_->nested); }

// Only for a property that holds a value: one that holds an object has an empty set function, and
// calling that throws. HoldsObject tells which to use.
bool BoundProperty::Set(const Value& value) const { return entry_->set(object_, value); }

std::optional<Object> BoundProperty::Nested() const { return entry_->nested(object_); }

}  // namespace Properties
