#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace platform {

// One draw's shader constants: a shader's bind function places its own plain struct here, and its
// fragment function reads it back (on the tile workers, while the frame's draws run).
struct alignas(16) ShaderUniforms {
    static constexpr size_t kCapacity = 256;

    template <class T>
    T& Emplace() {
        static_assert(sizeof(T) <= kCapacity && alignof(T) <= 16, "the uniforms do not fit the block");
        static_assert(std::is_trivially_destructible_v<T>, "uniforms are plain data");
        return *new (bytes) T{};
    }

    std::byte bytes[kCapacity];
};

// The struct a bind function placed, seen from its fragment function.
template <class T>
const T& UniformsAs(const void* uniforms) {
    return *std::launder(static_cast<const T*>(uniforms));
}

}  // namespace platform
