// Layout values as the toolkit's own types, for the properties whose setters take them.
#pragma once

#include "Properties.h"

#include <QSize>
#include <QString>

namespace Properties {

template <>
struct ValueKind<QString> {
    static std::optional<QString> From(const Value& value) {
        const std::optional<std::string> text = Text(value);
        if (!text) return std::nullopt;
        return QString::fromStdString(*text);
    }
};

template <>
struct ValueKind<QSize> {
    static std::optional<QSize> From(const Value& value) {
        const std::optional<Placement::Size> size = Size(value);
        if (!size) return std::nullopt;
        return QSize(size->width, size->height);
    }
};

}  // namespace Properties
