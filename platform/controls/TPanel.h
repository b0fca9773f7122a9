// A rectangle that holds other controls, with an optional bevel and a centred caption.
#pragma once

#include "TWinControl.h"

#include <string>

class TPanel : public TWinControl {
public:
    using TWinControl::TWinControl;
    static const Properties::Table<TPanel>& PropertyTable();

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    Controls::TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(Controls::TBevelCut bevel);
    // False: the panel fills itself with its own Color rather than showing its parent's.
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool parentBackground);

protected:
    std::unique_ptr<ControlPeer> MakePeer(WindowSystem& system) override;

private:
    std::string caption_;
    Controls::TBevelCut bevelOuter_ = Controls::bvRaised;
    bool parentBackground_ = true;
};
