// The main form as the unit tests build it: from its own layout resource, measured as at design
// time (96 pixels per inch, text 13 pixels high) unless a test gives other screen metrics; and
// the Qt widgets that show its controls.
#pragma once

#include "main_window/Unit1.h"
#include "platform/qt/controls/EditWidget.h"
#include "platform/qt/controls/PeerWidget.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLineEdit>
#include <QRect>
#include <memory>

inline TForm::ScreenMetrics DesignMetrics() {
    return {96, [](const TFont&) { return 13; }};
}

inline void ReadMainLayout(TForm1& form, const TForm::ScreenMetrics& metrics = DesignMetrics()) {
    QFile layout(":/forms/TFORM1");
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    form.ReadLayout(layout.readAll().toStdString(), "TFORM1", metrics);
}

inline std::unique_ptr<TForm1> BuildMainForm(
    const TForm::ScreenMetrics& metrics = DesignMetrics()) {
    auto form = std::make_unique<TForm1>();
    ReadMainLayout(*form, metrics);
    return form;
}

// Left, top, width and height, as the layout gives them.
inline QRect Bounds(const TControl* control) {
    return QRect(control->Left(), control->Top(), control->Width(), control->Height());
}

// The widget showing `control`, made with its form's widgets where they were not yet made.
inline QWidget* Widget(TControl& control) {
    control.PeerNeeded();
    return WidgetOf(control);
}

// The line edit of an edit box.
inline QLineEdit* Editor(TEdit& edit) { return static_cast<EditWidget*>(Widget(edit)); }
