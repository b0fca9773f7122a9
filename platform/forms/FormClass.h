// A form class as its layout and its program see it: the name the layout and its resource go by
// (TForm1 -> "TFORM1"), the fields that the layout's components of the same names are stored
// in, and the handlers the layout may name. A form class declares them in one table:
//
//   const FormClass& Class() const override {
//       static const FormClassOf<TForm1> type("TForm1", {{"Panel1", &TForm1::Panel1}},
//                                             {{"FormCreate", &TForm1::FormCreate}});
//       return type;
//   }
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

class TControl;
class TForm;

class FormClass {
public:
    // What storing a component in the field of its name came to.
    enum class Binding { NoField, Stored, ClassMismatch };

    const std::string& Name() const { return name_; }
    Binding Store(TForm& form, std::string_view field, TControl& control) const {
        const auto found = fields_.find(field);
        if (found == fields_.end()) return Binding::NoField;
        return found->second(form, control) ? Binding::Stored : Binding::ClassMismatch;
    }
    bool HasHandler(std::string_view handler) const { return handlers_.contains(handler); }
    // Runs the named handler with the form as its sender; a name the class lacks runs nothing.
    void Call(TForm& form, std::string_view handler) const {
        const auto found = handlers_.find(handler);
        if (found != handlers_.end()) found->second(form);
    }

protected:
    explicit FormClass(std::string name) : name_(std::move(name)) {}

    // Each stores the control in its field; false for a control of another class.
    std::map<std::string, std::function<bool(TForm&, TControl&)>, std::less<>> fields_;
    std::map<std::string, std::function<void(TForm&)>, std::less<>> handlers_;

private:
    std::string name_;
};

template <class F>
class FormClassOf : public FormClass {
public:
    // A field of F pointing to a control of class C.
    struct Field {
        template <class C>
        Field(std::string_view name, C* F::*member)
            : name(name), store([member](auto& form, auto& control) {
                  auto* typed = dynamic_cast<C*>(&control);
                  if (typed) static_cast<F&>(form).*member = typed;
                  return typed != nullptr;
              }) {}
        std::string_view name;
        std::function<bool(TForm&, TControl&)> store;
    };
    // A method of F taking the event's sender.
    struct Handler {
        template <class Sender>
        Handler(std::string_view name, void (F::*method)(Sender*))
            : name(name), call([method](auto& form) {
                  F& typed = static_cast<F&>(form);
                  (typed.*method)(&typed);
              }) {}
        std::string_view name;
        std::function<void(TForm&)> call;
    };

    explicit FormClassOf(std::string name, std::initializer_list<Field> fields = {},
                         std::initializer_list<Handler> handlers = {})
        : FormClass(std::move(name)) {
        for (const Field& field : fields) fields_.emplace(field.name, field.store);
        for (const Handler& handler : handlers) handlers_.emplace(handler.name, handler.call);
    }
};
