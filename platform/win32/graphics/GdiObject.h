// A GDI object (font, brush, bitmap) that its owner deletes when it goes.
#pragma once

#include "platform/win32/WindowsApi.h"

#include <memory>
#include <type_traits>

struct GdiObjectDeleter {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};

template <class Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
