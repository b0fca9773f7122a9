// A rectangle that holds other controls, with an optional bevel and a centred caption.
#pragma once

#include "TWinControl.h"

class TPanel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Controls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    // False: the panel fills itself with its own Color rather than showing its parent's.
    Q_PROPERTY(bool ParentBackground READ ParentBackground WRITE SetParentBackground)

public:
    explicit TPanel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    Controls::TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(Controls::TBevelCut bevel);
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool parentBackground);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Controls::TBevelCut bevelOuter_ = Controls::bvRaised;
    bool parentBackground_ = true;
};
