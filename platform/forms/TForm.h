// A top-level window whose controls come from a layout description. TApplication::CreateForm
// builds it: the layout named after the class (TForm1 -> "TFORM1") is read, scaled to the
// screen, and then the OnCreate handler runs. Each form class declares its name, fields and
// handlers in a table of its own (FormClass.h).
#pragma once

#include "FormClass.h"
#include "platform/controls/TWinControl.h"

#include <functional>
#include <string>

class TForm : public TWinControl {
    Q_OBJECT

public:
    TForm();
    static const Properties::Table<TForm>& PropertyTable();
    // The form's class: its name, and the fields and handlers its layout may name. Each form
    // class declares its own.
    virtual const FormClass& Class() const;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);
    // The client size the children's anchors were laid out against.
    QSize DesignSize() const { return designSize_.value_or(size()); }
    void SetDesignSize(QSize size) { designSize_ = size; }
    TFont* Font() const { return font_; }

    QSize DesignClientSize() const override { return DesignSize(); }
    void ScaleControls(int numerator, int denominator) override;

    // Builds the form from a layout description; `metrics` are the screen's, or a test's.
    struct ScreenMetrics {
        int pixelsPerInch;
        std::function<int(const QFont&)> textHeight;  // the height of a line of text in a font
    };
    static ScreenMetrics LiveScreenMetrics();
    void ReadLayout(const QByteArray& description, const QString& name,
                    const ScreenMetrics& metrics);
    // Reads the layout resource named after the form's class.
    void ReadLayoutResource();
    // Runs the OnCreate handler; an exception leaving it goes on to the caller.
    void DoCreate();

    // Shows the form. The first time, a form centred on the desktop waits, with the event loop
    // running, for the window manager to tell the frame it will get, so that it appears centred
    // by its outer size; a manager that tells only once the window is up has it placed again
    // then. The first time, the form also asks for the keyboard focus.
    void Show();

signals:
    // The form's window has been closed.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class LayoutTarget;

    void ScaleToScreen(const ScreenMetrics& metrics);
    void ShowFirstTime();
    void PlaceOnScreen();
    // Centres the form again by a frame told late, unless it has been moved meanwhile.
    void PlaceAgain(QMargins frame);
    void ActivateFirstControl();

    TFont* font_;
    std::optional<QSize> designSize_;
    Controls::TPosition position_ = Controls::poDesigned;
    // The creation handler always runs once the form is complete; the flag is kept for
    // descriptions that set it.
    bool oldCreateOrder_ = false;
    // The name of the handler to run once the form has been built.
    std::string onCreate_;
    // The screen resolution and text height the layout was made at.
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    QMargins frame_;   // the window manager's frame, once it has told
    QPoint placedAt_;  // where the client area was put
    bool shown_ = false;
    bool activated_ = false;
};
