/*
 * Cross-casts the peer; no peer, or one without a widget, gives nullptr.
 */
#include "PeerWidget.h"

QWidget* WidgetOf(const TControl& control) { return dynamic_cast<QWidget*>(control.Peer()); }
