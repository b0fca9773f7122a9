// The properties a layout description sets on controls, forms and fonts, by name. Each class
// with properties of its own declares them once, in a table:
//
//   const Properties::Table<TPanel>& TPanel::PropertyTable() {
//       static const Properties::Table<TPanel> table(TWinControl::PropertyTable(), {
//           Properties::Setter("Caption", &TPanel::SetCaption),
//           Properties::Member("DoubleBuffered", &TPanel::doubleBuffered_),
//       });
//       return table;
//   }
//
// A name the table lacks is looked up in its base's table, and so on. The layout value is read
// as the setter's parameter or the member's type (ValueKind): whole numbers, booleans, text,
// enumerations by key, flags as a list of keys, colours, sizes. A property holding an object
// with a table of its own (a form's Font) gives that object, whose properties the layout sets
// from an object of its own.
#pragma once

#include "EnumKeys.h"
#include "Flags.h"
#include "Placement.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Properties {

// A value as the layout gives it.
using Value = nlohmann::json;

// The value read as one kind, or nullopt where it is not of that kind.
// Whole numbers within what a layout can mean (a widget side is below 2^24), so that the
// placement arithmetic never overflows; no fractions.
std::optional<int> Integer(const Value& value);
std::optional<bool> Boolean(const Value& value);
std::optional<std::string> Text(const Value& value);  // UTF-8
// One of the keys, or a whole number: any where `anyNumber`, else only one of the keys' values.
std::optional<int> Enumerated(const Value& value, std::span<const EnumKey> keys, bool anyNumber);
// A list of keys, as their values' bits together.
std::optional<int> KeySet(const Value& value, std::span<const EnumKey> keys);
// [width, height]
std::optional<Placement::Size> Size(const Value& value);

// How a layout value becomes a T: `static std::optional<T> From(const Value&)`. The kinds above
// are here; the toolkit's own types have theirs beside the toolkit.
template <class T>
struct ValueKind;

template <>
struct ValueKind<int> {
    static std::optional<int> From(const Value& value) { return Integer(value); }
};
template <>
struct ValueKind<bool> {
    static std::optional<bool> From(const Value& value) { return Boolean(value); }
};
template <>
struct ValueKind<std::string> {
    static std::optional<std::string> From(const Value& value) { return Text(value); }
};
template <>
struct ValueKind<Placement::Size> {
    static std::optional<Placement::Size> From(const Value& value) { return Size(value); }
};
template <class Enum>
requires std::is_enum_v<Enum>
struct ValueKind<Enum> {
    static std::optional<Enum> From(const Value& value) {
        constexpr auto keys = KeysOf(Enum{});
        constexpr bool anyNumber = requires { requires AnyNumberIsValue(Enum{}); };
        const std::optional<int> number = Enumerated(value, keys, anyNumber);
        if (!number) return std::nullopt;
        return Enum(*number);
    }
};
template <class Flag>
struct ValueKind<Flags<Flag>> {
    static std::optional<Flags<Flag>> From(const Value& value) {
        constexpr auto keys = KeysOf(Flag{});
        const std::optional<int> bits = KeySet(value, keys);
        if (!bits) return std::nullopt;
        return Flags<Flag>::FromBits(*bits);
    }
};

class TableBase;
template <class T>
class Table;
class Object;

// One property of a T, as its class's table declares it: how it is set from a layout value
// (false: the value is none of the property's), or, for a property holding an object with
// properties of its own, that object.
template <class T>
struct Property {
    std::string_view name;
    std::function<bool(T&, const Value&)> set;
    std::function<std::optional<Object>(T&)> nested;
};

// A table with its class erased: each function takes the object as a pointer to exactly the
// class whose table holds it.
class TableBase {
public:
    struct Entry {
        std::function<bool(void*, const Value&)> set;
        std::function<std::optional<Object>(void*)> nested;
    };

protected:
    TableBase() = default;
    std::map<std::string, Entry, std::less<>> own_;
    const TableBase* base_ = nullptr;
    void* (*toBase_)(void*) = nullptr;

    friend class Object;
};

// The properties of class T: its own, then its base's.
template <class T>
class Table : public TableBase {
public:
    Table(std::initializer_list<Property<T>> own) { Add(own); }

    template <class Base>
    requires std::derived_from<T, Base> Table(const Table<Base>& base,
                                              std::initializer_list<Property<T>> own) {
        base_ = &base;
        toBase_ = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
        Add(own);
    }

private:
    void Add(std::initializer_list<Property<T>> own) {
        for (const Property<T>& property : own) {
            Entry entry;
            if (property.set) {
                entry.set = [set = property.set](void* object, const Value& value) {
                    return set(*static_cast<T*>(object), value);
                };
            }
            if (property.nested) {
                entry.nested = [nested = property.nested](void* object) {
                    return nested(*static_cast<T*>(object));
                };
            }
            own_.emplace(property.name, std::move(entry));
        }
    }
};

class BoundProperty;

// An object with its class's table: what a layout's properties are set on.
class Object {
public:
    template <class T, class Owner>
    requires std::derived_from<T, Owner> Object(T& object, const Table<Owner>& table)
        : object_(static_cast<Owner*>(&object)), table_(&table) {}

    // The named property, in the object's table or a base's; nullopt for a name none has.
    std::optional<BoundProperty> Find(std::string_view name) const;

private:
    void* object_;
    const TableBase* table_;
};

// A property of one object.
class BoundProperty {
public:
    BoundProperty(const TableBase::Entry& entry, void* object) : entry_(&entry), object_(object) {}

    // Whether it holds an object with properties of its own rather than a value.
    bool HoldsObject() const;
    // Sets it from a layout value; false where the value is none of the property's.
    bool Set(const Value& value) const;
    // The object it holds; nullopt where it holds none.
    std::optional<Object> Nested() const;

private:
    const TableBase::Entry* entry_;
    void* object_;
};

// The object with the table of its class, or of the nearest base with one.
template <class T>
Object Of(T& object) {
    return Object(object, T::PropertyTable());
}

// A property set through a setter.
template <class C, class P>
Property<C> Setter(std::string_view name, void (C::*setter)(P)) {
    return {name,
            [setter](C& object, const Value& value) {
                const auto read = ValueKind<std::remove_cvref_t<P>>::From(value);
                if (read) (object.*setter)(*read);
                return read.has_value();
            },
            nullptr};
}

// A property kept in a member that is set directly.
template <class C, class M>
Property<C> Member(std::string_view name, M C::*member) {
    return {name,
            [member](C& object, const Value& value) {
                const auto read = ValueKind<M>::From(value);
                if (read) object.*member = *read;
                return read.has_value();
            },
            nullptr};
}

// A property holding an object with a table of its own, as its getter gives it.
template <class C, class Held>
Property<C> Nested(std::string_view name, Held* (C::*getter)() const) {
    return {name, nullptr, [getter](C& object) -> std::optional<Object> {
                Held* held = (object.*getter)();
                if (!held) return std::nullopt;
                return Of(*held);
            }};
}

// A property holding an object with a table of its own, kept in a member.
template <class C, class Held>
requires std::is_class_v<Held> Property<C> Nested(std::string_view name, Held C::*member) {
    return {name, nullptr,
            [member](C& object) -> std::optional<Object> { return Of(object.*member); }};
}

}  // namespace Properties
