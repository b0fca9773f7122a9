/*
 * Keeps the tree of controls, their placement and their peers. A change of bounds, alignment or
 * anchors runs UpdatePlacement, which computes the actual bounds from the designed ones, tells the
 * peer and goes on to the children. Starting from the designed bounds each time keeps rounding and
 * clamping from building up over repeated resizes. Peers are made from the top of the tree down
 * and destroyed from the bottom up.
 */
#include "TControl.h"

#include "WindowSystem.h"
#include "platform/base/Properties.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <algorithm>

TControl::TControl(TControl* parent) : parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() {
    // The children and their windows go first, while this control's window still holds them.
    while (!children_.empty()) delete children_.back();
    peer_.reset();
    if (parent_) std::erase(parent_->children_, this);
}

const Properties::Table<TControl>& TControl::PropertyTable() {
    static const Properties::Table<TControl> table{
        Properties::Setter("Left", &TControl::SetLeft),
        Properties::Setter("Top", &TControl::SetTop),
        Properties::Setter("Width", &TControl::SetWidth),
        Properties::Setter("Height", &TControl::SetHeight),
        Properties::Setter("Align", &TControl::SetAlign),
        Properties::Setter("Anchors", &TControl::SetAnchors),
        Properties::Setter("Color", &TControl::SetColor),
    };
    return table;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    designed_ = {left, top, width, height};
    // Bounds set after loading refer to the parent as it is now, so growth starts at 0. With a
    // parent designed 400 wide and now 500, a right-anchored control set to left 450 stays there;
    // measured against 400 it would land at 550.
    if (parent_ && !loading_)
        anchoredAgainst_ = parent_->ClientSize();
    else
        anchoredAgainst_.reset();
    UpdatePlacement();
}

void TControl::SetAlign(Controls::TAlign align) {
    if (align == align_) return;
    align_ = align;
    UpdatePlacement();
}

void TControl::SetAnchors(Controls::TAnchors anchors) {
    if (anchors == anchors_) return;
    anchors_ = anchors;
    UpdatePlacement();
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Notify(ControlPeer::Change::Color);
}

void TControl::Notify(ControlPeer::Change change) const {
    if (peer_) peer_->Changed(change);
}

void TControl::SetPlacedBounds(const Placement::Rect& bounds) {
    if (bounds != bounds_) {
        bounds_ = bounds;
        Notify(ControlPeer::Change::Bounds);
    }
    // Runs even when these bounds did not change, because ScaleControls may have altered the
    // children's designed bounds without placing them.
    AlignControls();
}

void TControl::UpdatePlacement() {
    // A form is where its window is; only its children follow it.
    if (!parent_) {
        AlignControls();
        return;
    }
    const Placement::Rect bounds = Placement::PlaceControl(
        designed_, anchoredAgainst_.value_or(parent_->DesignClientSize()), parent_->ClientSize(),
        align_ == Controls::alClient,
        {anchors_.Contains(Controls::akLeft), anchors_.Contains(Controls::akTop),
         anchors_.Contains(Controls::akRight), anchors_.Contains(Controls::akBottom)});
    SetPlacedBounds(bounds);
}

void TControl::AlignControls() {
    for (TControl* control : children_) control->UpdatePlacement();
}

// Scales the reference size along with the bounds, or anchors would see growth that never
// happened: at 5/4, left 300 against 400 becomes 375 against 500. Nothing is placed until
// UpdatePlacement or AlignControls runs.
void TControl::ScaleControls(int numerator, int denominator) {
    designed_ = Placement::ScaleRect(designed_, numerator, denominator);
    if (anchoredAgainst_) {
        anchoredAgainst_ = Placement::ScaleSize(*anchoredAgainst_, numerator, denominator);
    }
    for (TControl* control : children_) control->ScaleControls(numerator, denominator);
}

void TControl::SetLoading(bool loading) {
    loading_ = loading;
    for (TControl* control : children_) control->SetLoading(loading);
}

void TControl::PeerNeeded() {
    WindowSystem* system = WindowSystem::Current();
    if (!system) throw EInvalidOperation(Messages::NoWindowSystem(name_));
    // Climbs to the topmost ancestor without a peer, so that a parent's peer exists before its
    // children's.
    if (parent_ && !parent_->peer_) {
        parent_->PeerNeeded();  // makes this control's peer too
        return;
    }
    MakePeers(*system);
}

void TControl::MakePeers(WindowSystem& system) {
    // Skipping a peer that exists makes repeated calls harmless, while children added since still
    // get theirs.
    if (!peer_) peer_ = MakePeer(system);
    for (TControl* control : children_) control->MakePeers(system);
}

const TFont* TControl::Font() const { return parent_ ? parent_->Font() : nullptr; }
