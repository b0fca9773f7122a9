// A form's top-level window on Qt. Shown the first time, a form centred on the desktop waits,
// with the event loop running, for the window manager to tell the frame it will get, so that it
// appears centred by its outer size; a manager that tells only once the window is up has it
// placed again then. The first time, the form also asks for the keyboard focus.
#pragma once

#include "platform/forms/TForm.h"
#include "platform/qt/controls/PeerWidget.h"

#include <QMargins>
#include <QPoint>

class FormWindow : public PeerWidget<FormPeer> {
public:
    explicit FormWindow(TForm& form);

    void Changed(Change change) override;
    void Show() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyFont();
    void ShowFirstTime();
    void PlaceOnScreen();
    // Centres the form again by a frame told late, unless it has been moved meanwhile.
    void PlaceAgain(QMargins frame);
    // Chains the windowed controls into Qt's focus order by their TabOrder, recursively.
    void ApplyTabOrder(const TWinControl& control);
    void ActivateFirstControl();

    TForm& form_;
    QMargins frame_;   // the window manager's frame, once it has told
    QPoint placedAt_;  // where the client area was put
    bool shown_ = false;
    bool activated_ = false;
};
