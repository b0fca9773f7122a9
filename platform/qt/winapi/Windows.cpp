/*
 * Gives widgets numeric window handles and carries out the layered-window calls on them. HandleOf
 * registers a widget, and the other functions look its record up by handle. The extended style
 * kept there gates SetLayeredWindowAttributes: WS_EX_LAYERED must be set first, and clearing it
 * makes the widget opaque again.
 */
#include "include/windows.h"

#include "LayeredWindowEffect.h"
#include "platform/qt/loader/Loader.h"

#include <QHash>
#include <QWidget>

namespace {

struct WindowRecord {
    QWidget* widget = nullptr;
    LONG exStyle = 0;
};

struct Table {
    QHash<quintptr, WindowRecord> records;
    QHash<QWidget*, quintptr> handles;
    quintptr next = 0x10000;  // handles are opaque numbers, never 0
};

Table& Windows() {
    static Table table;
    return table;
}

// The pointer leads into the hash, so it is good only until a record is added or removed.
WindowRecord* Find(HWND window) {
    auto it = Windows().records.find(reinterpret_cast<quintptr>(window));
    return it == Windows().records.end() ? nullptr : &it.value();
}

void MakeOpaque(QWidget& widget) {
    if (widget.isWindow())
        widget.setWindowOpacity(1.0);
    else if (qobject_cast<LayeredWindowEffect*>(widget.graphicsEffect()))
        widget.setGraphicsEffect(nullptr);
}

}  // namespace

namespace WindowTable {

HWND HandleOf(QWidget& widget) {
    Table& table = Windows();
    if (const auto it = table.handles.find(&widget); it != table.handles.end()) {
        return reinterpret_cast<HWND>(it.value());
    }
    const quintptr handle = table.next++;
    table.records.insert(handle, WindowRecord{&widget, 0});
    table.handles.insert(&widget, handle);
    // Both directions are dropped together; otherwise a new widget at the same address would
    // inherit the old handle. The signal comes from QObject's destructor, so the address serves
    // only as a key here.
    QObject::connect(&widget, &QObject::destroyed, [handle, &widget] {
        Windows().records.remove(handle);
        Windows().handles.remove(&widget);
    });
    return reinterpret_cast<HWND>(handle);
}

}  // namespace WindowTable

LONG GetWindowLongW(HWND window, int index) {
    const WindowRecord* record = Find(window);
    return record && index == GWL_EXSTYLE ? record->exStyle : 0;
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
    WindowRecord* record = Find(window);
    if (!record || index != GWL_EXSTYLE) return 0;
    const LONG previous = record->exStyle;
    record->exStyle = value;
    // Only the change from layered to not layered resets opacity; other style bits are merely
    // stored.
    if ((previous & WS_EX_LAYERED) && !(value & WS_EX_LAYERED)) MakeOpaque(*record->widget);
    return previous;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF, BYTE alpha, DWORD flags) {
    WindowRecord* record = Find(window);
    if (!record || !(record->exStyle & WS_EX_LAYERED) || (flags & LWA_COLORKEY)) return FALSE;
    QWidget& widget = *record->widget;
    // Top-level windows need no declaration in the manifest; child windows do.
    if (!widget.isWindow() && !Loader::ProcessFindings().childWindowsMayBeLayered) return FALSE;
    // With no alpha asked for, the call succeeds and leaves the opacity alone.
    if (!(flags & LWA_ALPHA)) return TRUE;
    if (widget.isWindow()) {
        // Qt takes a fraction: 255 becomes 1.0, 51 becomes 0.2.
        widget.setWindowOpacity(alpha / 255.0);
    } else if (auto* effect = qobject_cast<LayeredWindowEffect*>(widget.graphicsEffect())) {
        effect->SetAlpha(alpha);
    } else {
        // The widget takes ownership of the effect and deletes it when another, or null, is set.
        // Later calls find it above and only change its alpha.
        widget.setGraphicsEffect(new LayeredWindowEffect(&widget, alpha));
    }
    return TRUE;
}
