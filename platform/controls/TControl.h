// The base of every control: bounds, alignment and anchors, colour. A control keeps the bounds
// it was laid out with and the parent client size they were laid out against, and is placed
// anew from them whenever its parent's client area changes size. A parent owns its children.
// What the window system shows of a control is its peer (ControlPeer.h), made on first need.
#pragma once

#include "ControlPeer.h"
#include "ControlTypes.h"
#include "platform/base/Placement.h"
#include "platform/base/PropertyTable.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFont;
class TGraphic;
class WindowSystem;

// The root of the class tree, as event handlers name their sender.
class TObject {
public:
    virtual ~TObject() = default;
};

class TControl : public TObject {
public:
    // The control lies on `parent`, which owns it from here on; a form has none.
    explicit TControl(TControl* parent);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    static const Properties::Table<TControl>& PropertyTable();

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TControl* Parent() const { return parent_; }
    // The controls lying directly on this one, in creation order.
    const std::vector<TControl*>& Controls() const { return children_; }

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    Placement::Rect BoundsRect() const { return bounds_; }
    Placement::Size ClientSize() const { return {bounds_.width, bounds_.height}; }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Moves the control; its anchors are measured from here on against the parent's current
    // client size (while its form is being read, against the parent's designed size).
    void SetBounds(int left, int top, int width, int height);

    Controls::TAlign Align() const { return align_; }
    void SetAlign(Controls::TAlign align);
    Controls::TAnchors Anchors() const { return anchors_; }
    void SetAnchors(Controls::TAnchors anchors);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The font its text is drawn in: its parent's; a form has its own. None without a form.
    virtual const TFont* Font() const;
    // The picture it shows, where it shows one (an image control).
    virtual const TGraphic* ShownPicture() const { return nullptr; }

    // Whether the control has a window of its own; windowed controls lie above windowless ones.
    virtual bool Windowed() const = 0;

    // The client size its children's anchors are measured against while being read.
    virtual Placement::Size DesignClientSize() const { return {designed_.width, designed_.height}; }

    // Places every child control for this control's current client size.
    void AlignControls();
    // Multiplies the laid-out positions and sizes of this control's subtree by num / den.
    virtual void ScaleControls(int numerator, int denominator);
    // Between these calls the control and its subtree are being read from a layout.
    void SetLoading(bool loading);
    bool Loading() const { return loading_; }

    // Repaints what the control shows.
    void Invalidate() { Notify(ControlPeer::Change::Appearance); }

    // The control's peer; nullptr until one is needed.
    ControlPeer* Peer() const { return peer_.get(); }
    // Makes the peers this control needs to be shown: its parents' first, then its own and its
    // subtree's, where they have none. Throws EInvalidOperation before a window system runs.
    void PeerNeeded();

protected:
    // The peer of this control's class, from the window system.
    virtual std::unique_ptr<ControlPeer> MakePeer(WindowSystem& system) = 0;
    // Tells the peer, where there is one, what changed.
    void Notify(ControlPeer::Change change) const;
    // Sets where the control is, as placement or the window system decided, and places the
    // children for it.
    void SetPlacedBounds(const Placement::Rect& bounds);

private:
    void MakePeers(WindowSystem& system);
    void UpdatePlacement();

    std::string name_;
    TControl* parent_;
    std::vector<TControl*> children_;
    std::unique_ptr<ControlPeer> peer_;
    Placement::Rect designed_;
    Placement::Rect bounds_;
    std::optional<Placement::Size> anchoredAgainst_;  // empty: the parent's designed client size
    Controls::TAlign align_ = Controls::alNone;
    Controls::TAnchors anchors_{Controls::akLeft, Controls::akTop};
    TColor color_ = Graphics::clBtnFace;
    bool loading_ = false;
};
