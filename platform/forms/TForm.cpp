/*
 * Builds a window from a layout description and fits it to the screen. ReadLayoutResource finds
 * the description by class name and hands it to ReadLayout, where FormReader fills the form
 * through a LayoutTarget; ScaleToScreen then adjusts the font and the controls before they are
 * aligned. Client size changes go through SetPlacedBounds, caption and font changes through
 * Notify. The window itself comes from MakePeer, and Show asks for it first.
 */
#include "TForm.h"

#include "FormReader.h"
#include "platform/base/Properties.h"
#include "platform/base/WindowLimits.h"
#include "platform/controls/WindowSystem.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <algorithm>
#include <utility>

TForm::TForm() : TWinControl(nullptr) {
    font_.OnChange = [this] { Notify(ControlPeer::Change::Font); };
}

const Properties::Table<TForm>& TForm::PropertyTable() {
    // Built once, on the first call, on top of TWinControl's table. Setter entries go through the
    // method, with its clamping and notifying; Member entries write the field directly.
    static const Properties::Table<TForm> table(
        TWinControl::PropertyTable(),
        {
            Properties::Setter("Caption", &TForm::SetCaption),
            Properties::Setter("ClientWidth", &TForm::SetClientWidth),
            Properties::Setter("ClientHeight", &TForm::SetClientHeight),
            Properties::Setter("DesignSize", &TForm::SetDesignSize),
            Properties::Member("Position", &TForm::position_),
            Properties::Nested("Font", &TForm::font_),
            Properties::Member("OldCreateOrder", &TForm::oldCreateOrder_),
            Properties::Member("OnCreate", &TForm::onCreate_),
            Properties::Member("PixelsPerInch", &TForm::pixelsPerInch_),
            Properties::Member("TextHeight", &TForm::textHeight_),
        });
    return table;
}

const FormClass& TForm::Class() const {
    static const FormClassOf<TForm> type("TForm");
    return type;
}

// The form as the layout reader reaches it.
class TForm::LayoutTarget final : public FormReader::Form {
public:
    explicit LayoutTarget(TForm& form) : form_(form) {}

    const FormClass& Class() const override { return form_.Class(); }
    void SetName(const std::string& name) override { form_.SetName(name); }
    Properties::Object FormProperties() override { return Properties::Of(form_); }
    const std::string& OnCreate() const override { return form_.onCreate_; }
    TControl& Control() override { return form_; }
    // Class() is virtual, so the field is looked up in the derived form's own table.
    FormClass::Binding Store(std::string_view field, TControl& control) override {
        return form_.Class().Store(form_, field, control);
    }

private:
    TForm& form_;
};

void TForm::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Notify(ControlPeer::Change::Caption);
}

void TForm::SetClientWidth(int width) {
    // Out-of-range widths are pulled in, not refused: -5 becomes 0. The other three bounds keep
    // their present values.
    SetPlacedBounds({Left(), Top(), std::clamp(width, 0, WindowLimits::MaxWindowSide), Height()});
}

void TForm::SetClientHeight(int height) {
    SetPlacedBounds({Left(), Top(), Width(), std::clamp(height, 0, WindowLimits::MaxWindowSide)});
}

void TForm::ClientResized(int width, int height) {
    SetPlacedBounds({Left(), Top(), width, height});
}

void TForm::ScaleControls(int numerator, int denominator) {
    TWinControl::ScaleControls(numerator, denominator);
    // Scaled by the same ratio as the client size, so anchor distances stay in proportion: 390 x
    // 260 at 16/13 gives 480 x 320. An unset design size stays unset and goes on following the
    // client size.
    if (designSize_) designSize_ = Placement::ScaleSize(*designSize_, numerator, denominator);
    const Placement::Size client = Placement::ScaleSize(ClientSize(), numerator, denominator);
    SetPlacedBounds({Left(), Top(), client.width, client.height});
}

TForm::ScreenMetrics TForm::LiveScreenMetrics(WindowSystem& system) {
    // The lambda keeps a reference to `system`, so the metrics must not outlive it.
    return {system.PixelsPerInch(),
            [&system](const TFont& font) { return system.TextHeight(font); }};
}

void TForm::ReadLayout(std::string_view description, const std::string& name,
                       const ScreenMetrics& metrics) {
    // Loading covers reading and scaling; alignment waits until the sizes are final.
    SetLoading(true);
    LayoutTarget target(*this);
    FormReader::Read(target, description, name);
    ScaleToScreen(metrics);
    SetLoading(false);
    AlignControls();
}

void TForm::ReadLayoutResource() {
    std::string name = Class().Name();
    // Changes ASCII letters only, whatever the locale; digits and other bytes pass unchanged.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    WindowSystem* system = WindowSystem::Current();
    if (!system) throw EInvalidOperation(Messages::NoWindowSystem(name));
    const std::optional<std::string> description = system->LayoutResource(name);
    if (!description) throw EReadError(Messages::LayoutNotFound(name));
    ReadLayout(*description, name, LiveScreenMetrics(*system));
}

void TForm::ScaleToScreen(const ScreenMetrics& metrics) {
    // The layout's own measures are what everything is scaled against.
    const std::pair<const char*, int> measures[] = {{"PixelsPerInch", pixelsPerInch_},
                                                    {"TextHeight", textHeight_}};
    // Both values are divisors below, so zero or a negative number is refused first.
    for (const auto& [measure, value] : measures) {
        if (value <= 0) {
            throw EReadError(
                Messages::InvalidPropertyValue(Name(), measure, std::to_string(value)));
        }
    }
    // The font must be rescaled before it is measured: -11 made at 96 becomes -22 at 192, the sign
    // kept.
    if (metrics.pixelsPerInch != pixelsPerInch_) {
        font_.SetHeight(Placement::MulDiv(font_.Height(), metrics.pixelsPerInch, pixelsPerInch_));
    }
    // A height the screen could not measure (0) leaves the layout as it was made.
    const int measured = metrics.textHeight(font_);
    // Controls follow the ratio of text heights, not of resolutions: 26 measured against 13
    // doubles them.
    if (measured > 0 && measured != textHeight_) ScaleControls(measured, textHeight_);
}

void TForm::DoCreate() {
    if (!onCreate_.empty()) Class().Call(*this, onCreate_);
}

void TForm::Show() {
    PeerNeeded();
    // PeerNeeded must come first, and the cast relies on MakePeer using MakeForm.
    static_cast<FormPeer*>(Peer())->Show();
}

void TForm::Closed() {
    // TApplication sets this on the main form to end the event loop; unset, closing does nothing
    // more.
    if (OnClosed) OnClosed();
}

std::unique_ptr<ControlPeer> TForm::MakePeer(WindowSystem& system) {
    return system.MakeForm(*this);
}
