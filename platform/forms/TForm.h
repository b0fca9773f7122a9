// A top-level window whose controls come from a layout description. TApplication::CreateForm
// builds it: the layout named after the class (TForm1 -> "TFORM1") is read, scaled to the
// screen, and then the OnCreate handler runs.
#pragma once

#include "platform/controls/TWinControl.h"

#include <functional>

class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    // The client size the children's anchors were laid out against.
    Q_PROPERTY(QSize DesignSize READ DesignSize WRITE SetDesignSize)
    Q_PROPERTY(Controls::TPosition Position MEMBER position_)
    Q_PROPERTY(TFont* Font READ Font)
    // The creation handler always runs once the form is complete; the flag is kept for
    // descriptions that set it.
    Q_PROPERTY(bool OldCreateOrder MEMBER oldCreateOrder_)
    // The name of the form's method to run once the form has been built.
    Q_PROPERTY(QString OnCreate MEMBER onCreate_)
    // The screen resolution and text height the layout was made at.
    Q_PROPERTY(int PixelsPerInch MEMBER pixelsPerInch_)
    Q_PROPERTY(int TextHeight MEMBER textHeight_)

public:
    TForm();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);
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
    void ScaleToScreen(const ScreenMetrics& metrics);
    void ShowFirstTime();
    void PlaceOnScreen();
    // Centres the form again by a frame told late, unless it has been moved meanwhile.
    void PlaceAgain(QMargins frame);
    void ActivateFirstControl();

    TFont* font_;
    std::optional<QSize> designSize_;
    Controls::TPosition position_ = Controls::poDesigned;
    bool oldCreateOrder_ = false;
    QString onCreate_;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    QMargins frame_;  // the window manager's frame, once it has told
    QPoint placedAt_;  // where the client area was put
    bool shown_ = false;
    bool activated_ = false;
};
