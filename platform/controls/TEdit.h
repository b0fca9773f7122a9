// A single-line edit box with a border, on Qt's line edit (so input methods work as usual).
// With AutoSelect it selects all its text when it gets the focus other than by a mouse click.
#pragma once

#include "TWinControl.h"

class QLineEdit;

class TEdit : public TWinControl {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent);
    static const Properties::Table<TEdit>& PropertyTable();

    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Editor() const { return editor_; }

    void DoEnter() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void ApplyColor(const QColor& color) override;  // the field behind the text

private:
    QLineEdit* editor_;
    bool autoSelect_ = true;
};
