// Reads a form's layout description: JSON of the shape
//   { "class": "TForm1", "name": "Form1", "properties": { "Caption": "Form1", ... },
//     "components": [ { "class": "TPanel", "name": "Panel1", "properties": {...},
//                       "components": [...] }, ... ] }
// Each property is set by name through its class's property table (Properties.h), in the order
// of the names. A component whose name is a field of the form's class is stored in that field,
// where its class fits. OnCreate names a handler of the form's class.
// An unknown class, property or value throws EReadError naming where it stands.
#pragma once

#include "FormClass.h"
#include "platform/base/Properties.h"

#include <string>
#include <string_view>

class TControl;

namespace FormReader {

// The form a layout is read into, as the reader reaches it.
class Form {
public:
    virtual const FormClass& Class() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual Properties::Object FormProperties() = 0;
    // The handler the form's OnCreate names, as read so far; empty for none.
    virtual const std::string& OnCreate() const = 0;
    // The form as its components' parent.
    virtual TControl& Control() = 0;
    // Stores a component in the form's field of its name, as the form's class declares it.
    virtual FormClass::Binding Store(std::string_view field, TControl& control) = 0;

protected:
    ~Form() = default;
};

// `description` is UTF-8 JSON; `name` names it in messages.
void Read(Form& form, std::string_view description, const std::string& name);

}  // namespace FormReader
