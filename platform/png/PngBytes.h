// The byte and pixel buffers the decoder works in, in plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace PngDecoder {

// An allocator that leaves the bytes a vector grows by as they are, since the decoder writes
// over them at once: a file's image data is read straight into its room, never zeroed first.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using Bytes = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

// Rows of 4-byte pixels where the decoder writes: RGBA with straight alpha, or premultiplied
// ARGB32 (Premultiply.h), each row turned as soon as it is decoded, while it is in the cache.
// The memory is the caller's.
struct PixelRows {
    std::uint8_t* bits = nullptr;
    std::size_t stride = 0;  // bytes from one row to the next
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool premultiplied = false;
    // Where given, cleared once a premultiplied row is finished with a pixel that is not opaque.
    bool* allOpaque = nullptr;

    std::uint8_t* Row(std::uint32_t y) const { return bits + y * stride; }
};

}  // namespace PngDecoder
