#include "FormReader.h"

#include "ClassRegistry.h"
#include "TForm.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QMetaProperty>
#include <cmath>
#include <optional>

namespace FormReader {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw EReadError(message); }

std::string Utf8(const QString& text) { return text.toStdString(); }

QString AsWritten(const QJsonValue& value) {
    if (value.isString()) return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    QJsonArray wrapper{value};
    const QByteArray text = QJsonDocument(wrapper).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

// Whole numbers within what a layout can mean (a widget side is below 2^24), so that the
// placement arithmetic never overflows.
std::optional<int> Integer(const QJsonValue& value) {
    constexpr double kLimit = 1 << 24;
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (!(std::abs(number) <= kLimit) || number != double(int(number))) return std::nullopt;
    return int(number);
}

std::optional<int> EnumValue(const QMetaEnum& enumeration, const QJsonValue& value) {
    const auto key = [&](const QJsonValue& item) -> std::optional<int> {
        bool ok = false;
        const int v = enumeration.keyToValue(item.toString().toLatin1().constData(), &ok);
        if (!item.isString() || !ok) return std::nullopt;
        return v;
    };
    if (!enumeration.isFlag()) return key(value);
    if (!value.isArray()) return std::nullopt;
    int bits = 0;
    for (const QJsonValue& item : value.toArray()) {
        const auto flag = key(item);
        if (!flag) return std::nullopt;
        bits |= *flag;
    }
    return bits;
}

// The JSON value as a QVariant of the property's own type, or an invalid QVariant.
QVariant Convert(const QMetaProperty& property, const QJsonValue& value) {
    const QMetaType type = property.metaType();
    if (property.isEnumType()) {
        // Plain integers stand for colours, whose every 0x00BBGGRR is a value; any other
        // enumeration holds only its named values, and a number beyond them is undefined.
        const QMetaEnum enumeration = property.enumerator();
        std::optional<int> number = EnumValue(enumeration, value);
        if (!number && !enumeration.isFlag()) {
            number = Integer(value);
            const bool anyNumber = type == QMetaType::fromType<Graphics::TColor>();
            if (number && !anyNumber && !enumeration.valueToKey(*number)) return {};
        }
        if (!number || type.sizeOf() != sizeof(int)) return {};
        return QVariant(type, &*number);
    }
    switch (type.id()) {
        case QMetaType::Int:
            if (const auto number = Integer(value)) return *number;
            return {};
        case QMetaType::Bool: return value.isBool() ? QVariant(value.toBool()) : QVariant();
        case QMetaType::QString: return value.isString() ? QVariant(value.toString()) : QVariant();
        case QMetaType::QSize: {
            const QJsonArray pair = value.toArray();
            const auto width = Integer(pair.at(0)), height = Integer(pair.at(1));
            if (pair.size() != 2 || !width || !height) return {};
            return QSize(*width, *height);
        }
        default: return {};
    }
}

void ApplyProperties(QObject& target, const QJsonObject& properties, const QString& where) {
    const QMetaObject* meta = target.metaObject();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const int index = meta->indexOfProperty(it.key().toLatin1().constData());
        if (index < 0) Fail(Messages::UnknownProperty(Utf8(where), Utf8(it.key())));
        const QMetaProperty property = meta->property(index);
        const auto invalid = [&] {
            Fail(Messages::InvalidPropertyValue(Utf8(where), Utf8(it.key()),
                                                Utf8(AsWritten(it.value()))));
        };
        if (property.metaType().flags() & QMetaType::PointerToQObject) {
            auto* part = property.read(&target).value<QObject*>();
            if (!part || !it.value().isObject()) invalid();
            ApplyProperties(*part, it.value().toObject(), where + QLatin1Char('.') + it.key());
            continue;
        }
        const QVariant converted = Convert(property, it.value());
        if (!converted.isValid() || !property.write(&target, converted)) invalid();
    }
}

// Stores the new control in the form's field of the same name, where the form declares one.
void BindField(TForm& form, const QString& name, TControl& control, const QString& where) {
    const QMetaObject* meta = form.metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0) return;
    const QMetaProperty field = meta->property(index);
    const QMetaObject* fieldClass = field.metaType().metaObject();
    const bool fits = (field.metaType().flags() & QMetaType::PointerToQObject) && fieldClass &&
                      control.metaObject()->inherits(fieldClass);
    if (!fits) {
        Fail(Messages::FieldTypeMismatch(Utf8(where), Utf8(name),
                                         control.metaObject()->className()));
    }
    TControl* pointer = &control;
    field.write(&form, QVariant(field.metaType(), &pointer));
}

void ReadComponents(TForm& form, TControl& parent, const QJsonValue& components,
                    const QString& where) {
    for (const QJsonValue& node : components.toArray()) {
        const QString className = node[QLatin1String("class")].toString();
        const QString name = node[QLatin1String("name")].toString();
        if (className.isEmpty() || name.isEmpty()) Fail(Messages::MalformedComponent(Utf8(where)));
        TControl* control = ClassRegistry::Create(className, &parent);
        if (!control) Fail(Messages::UnknownClass(Utf8(where), Utf8(className)));
        const QString path = where + QLatin1Char('.') + name;
        control->setObjectName(name);
        control->SetLoading(true);
        BindField(form, name, *control, path);
        ApplyProperties(*control, node[QLatin1String("properties")].toObject(), path);
        ReadComponents(form, *control, node[QLatin1String("components")], path);
    }
}

void CheckHandler(const QObject& form, const QString& where) {
    const QString handler = form.property("OnCreate").toString();
    if (handler.isEmpty()) return;
    const QByteArray signature = handler.toLatin1() + "(TObject*)";
    if (form.metaObject()->indexOfMethod(signature.constData()) < 0) {
        Fail(Messages::UnknownHandler(Utf8(where), Utf8(handler)));
    }
}

}  // namespace

void Read(TForm& form, const QByteArray& description, const QString& name) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(description, &error);
    if (error.error != QJsonParseError::NoError) {
        Fail(Messages::LayoutSyntax(Utf8(name), error.offset, Utf8(error.errorString())));
    }
    const QJsonObject root = document.object();
    const QString className = root[QLatin1String("class")].toString();
    if (className != QLatin1String(form.metaObject()->className())) {
        Fail(Messages::UnknownClass(Utf8(name), Utf8(className)));
    }
    const QString where = name + QLatin1String(": ") + root[QLatin1String("name")].toString();
    form.setObjectName(root[QLatin1String("name")].toString());
    ApplyProperties(form, root[QLatin1String("properties")].toObject(), where);
    CheckHandler(form, where);
    ReadComponents(form, form, root[QLatin1String("components")], where);
}

}  // namespace FormReader
