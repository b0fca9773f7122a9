#include "FormReader.h"

#include "ClassRegistry.h"
#include "LayoutDocument.h"
#include "platform/base/Properties.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

namespace FormReader {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& message) { throw EReadError(message); }

// A member of an object; null where there is no such member or no object.
const json& MemberOf(const json& node, const char* key) {
    // Static, because a reference to it is returned and must outlive the call. Lookups can thus be
    // chained on missing members.
    static const json none;
    if (!node.is_object()) return none;
    const auto found = node.find(key);
    return found == node.end() ? none : *found;
}

// A member's text; empty where it is no text.
std::string TextOf(const json& node, const char* key) {
    const json& member = MemberOf(node, key);
    return member.is_string() ? member.get<std::string>() : std::string();
}

std::string AsWritten(const json& value) {
    if (value.is_string()) return '"' + value.get<std::string>() + '"';
    return value.dump();
}

void ApplyProperties(const Properties::Object& target, const json& properties,
                     const std::string& where) {
    if (!properties.is_object()) return;
    // Named, not structured bindings: Debian 12's clang, which the fuzz build uses, lets no
    // lambda capture those.
    for (const auto& item : properties.items()) {
        const std::string& name = item.key();
        const json& value = item.value();
        const auto property = target.Find(name);
        if (!property) Fail(Messages::UnknownProperty(where, name));
        const auto invalid = [&] {
            Fail(Messages::InvalidPropertyValue(where, name, AsWritten(value)));
        };
        if (property->HoldsObject()) {
            const auto nested = property->Nested();
            if (!nested || !value.is_object()) invalid();
            ApplyProperties(*nested, value, where + '.' + name);
        } else if (!property->Set(value)) {
            invalid();
        }
    }
}

void ReadComponents(Form& form, TControl& parent, const json& components,
                    const std::string& where) {
    if (!components.is_array()) return;
    for (const json& node : components) {
        const std::string className = TextOf(node, "class");
        const std::string name = TextOf(node, "name");
        if (className.empty() || name.empty()) Fail(Messages::MalformedComponent(where));
        const auto component = ClassRegistry::Create(className, parent, name);
        if (!component) Fail(Messages::UnknownClass(where, className));
        const std::string path = where + '.' + name;
        // Only a field of another class is an error. A component without a matching field is
        // accepted and is reachable through its parent.
        if (form.Store(name, *component->control) == FormClass::Binding::ClassMismatch) {
            Fail(Messages::FieldTypeMismatch(path, name, className));
        }
        ApplyProperties(component->properties, MemberOf(node, "properties"), path);
        // The control just made becomes the parent for the next level, and the path grows with it,
        // as in "TFORM1: Form1.Panel1.Edit1".
        ReadComponents(form, *component->control, MemberOf(node, "components"), path);
    }
}

}  // namespace

void Read(Form& form, std::string_view description, const std::string& name) {
    const json root = LayoutDocument::Parse(description, name);
    const std::string className = TextOf(root, "class");
    if (className != form.Class().Name()) Fail(Messages::UnknownClass(name, className));
    const std::string formName = TextOf(root, "name");
    const std::string where = name + ": " + formName;
    form.SetName(formName);
    ApplyProperties(form.FormProperties(), MemberOf(root, "properties"), where);
    // Read after the properties are applied, since they may name the handler. A name the form
    // class lacks is reported now, because FormClass::Call would silently run nothing.
    const std::string& handler = form.OnCreate();
    if (!handler.empty() && !form.Class().HasHandler(handler)) {
        Fail(Messages::UnknownHandler(where, handler));
    }
    ReadComponents(form, form.Control(), MemberOf(root, "components"), where);
}

}  // namespace FormReader
