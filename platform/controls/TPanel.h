// A rectangle that holds other controls, with an optional bevel and a centred caption.
#pragma once

#include "TWinControl.h"

class TPanel : public TWinControl {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent);
    static const Properties::Table<TPanel>& PropertyTable();

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    Controls::TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(Controls::TBevelCut bevel);
    // False: the panel fills itself with its own Color rather than showing its parent's.
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool parentBackground);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Controls::TBevelCut bevelOuter_ = Controls::bvRaised;
    bool parentBackground_ = true;
};
