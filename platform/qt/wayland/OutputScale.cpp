/*
 * Opens a short-lived connection of its own to the compositor, learns the first output's scale and
 * closes it again. The callbacks run inside the round trips of OfFirstOutput and report through
 * one Outputs on its stack, which therefore has to outlive the proxies.
 */
#include "OutputScale.h"

#include <wayland-client.h>

#include <cstring>

namespace {

struct Outputs {
    wl_output* first = nullptr;
    int scale = 1;
};

void OnGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                const char*, int32_t) {}
void OnMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OnDone(void*, wl_output*) {}
void OnScale(void* data, wl_output*, int32_t factor) {
    if (factor > 0) static_cast<Outputs*>(data)->scale = factor;
}
void OnText(void*, wl_output*, const char*) {}
// An event calls its slot without asking whether it is wanted, so the uninteresting ones need
// empty functions too.
const wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone, OnScale, OnText, OnText};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* outputs = static_cast<Outputs*>(data);
    // The scale came with version 2 of the interface; Qt's first screen is the first output.
    if (outputs->first || std::strcmp(interface, wl_output_interface.name) != 0 || version < 2)
        return;
    // Setting first also makes OnGlobal pass over every later output.
    outputs->first =
        static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
    wl_output_add_listener(outputs->first, &kOutputListener, outputs);
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

namespace OutputScale {

int OfFirstOutput() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return 1;
    Outputs outputs;
    wl_registry* registry = wl_display_get_registry(display);
    // The listener has to be in place before the round trip that dispatches the globals, or they
    // would go unseen.
    wl_registry_add_listener(registry, &kRegistryListener, &outputs);
    // The first round trip brings the globals, the second the output's description.
    if (wl_display_roundtrip(display) >= 0 && outputs.first) wl_display_roundtrip(display);
    // Proxies go before the connection they belong to. If a round trip failed, scale is still 1 or
    // the last factor received.
    if (outputs.first) wl_output_destroy(outputs.first);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return outputs.scale;
}

}  // namespace OutputScale
