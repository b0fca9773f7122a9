// A panel's widget: its colour or its parent's, the bevel, the centred caption.
#pragma once

#include "PeerWidget.h"
#include "platform/controls/TPanel.h"

class PanelWidget : public PeerWidget<ControlPeer> {
public:
    explicit PanelWidget(TPanel& panel) : PeerWidget(panel), panel_(panel) {
        ApplyColor(ResolvedColor());
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPanel& panel_;
};
