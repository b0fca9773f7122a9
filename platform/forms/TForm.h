// A top-level window whose controls come from a layout description. TApplication::CreateForm
// builds it: the layout named after the class (TForm1 -> "TFORM1") is read, scaled to the
// screen, and then the OnCreate handler runs. Each form class declares its name, fields and
// handlers in a table of its own (FormClass.h).
#pragma once

#include "FormClass.h"
#include "platform/controls/TWinControl.h"
#include "platform/graphics/Graphics.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TForm : public TWinControl {
public:
    TForm();
    static const Properties::Table<TForm>& PropertyTable();
    // The form's class: its name, and the fields and handlers its layout may name. Each form
    // class declares its own.
    virtual const FormClass& Class() const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int ClientWidth() const { return Width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int height);
    // The client size the children's anchors were laid out against.
    Placement::Size DesignSize() const { return designSize_.value_or(ClientSize()); }
    void SetDesignSize(Placement::Size size) { designSize_ = size; }
    TFont* Font() { return &font_; }
    const TFont* Font() const override { return &font_; }
    Controls::TPosition Position() const { return position_; }

    Placement::Size DesignClientSize() const override { return DesignSize(); }
    void ScaleControls(int numerator, int denominator) override;

    // Builds the form from a layout description; `metrics` are the screen's, or a test's.
    struct ScreenMetrics {
        int pixelsPerInch;
        std::function<int(const TFont&)> textHeight;  // the height of a line of text in a font
    };
    void ReadLayout(std::string_view description, const std::string& name,
                    const ScreenMetrics& metrics);
    // Reads the layout resource named after the form's class.
    void ReadLayoutResource();
    // Runs the OnCreate handler; an exception leaving it goes on to the caller.
    void DoCreate();

    // Shows the form, making its window and its controls' first where needed.
    void Show();
    // The window system changed the client area's size (the user resized the window).
    void ClientResized(int width, int height);
    // The form's window has been closed.
    void Closed();
    // Called when the form's window has been closed.
    std::function<void()> OnClosed;

protected:
    std::unique_ptr<ControlPeer> MakePeer(WindowSystem& system) override;

private:
    class LayoutTarget;

    static ScreenMetrics LiveScreenMetrics(WindowSystem& system);
    void ScaleToScreen(const ScreenMetrics& metrics);

    std::string caption_;
    TFont font_;
    std::optional<Placement::Size> designSize_;
    Controls::TPosition position_ = Controls::poDesigned;
    // The creation handler always runs once the form is complete; the flag is kept for
    // descriptions that set it.
    bool oldCreateOrder_ = false;
    // The name of the handler to run once the form has been built.
    std::string onCreate_;
    // The screen resolution and text height the layout was made at.
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
};
