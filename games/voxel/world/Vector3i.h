#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace games::voxel {

// Integer 3D vector: block and chunk positions of the voxel engine.
struct Vector3i {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}
    // Each component rounded to the nearest integer, halves to even: (1.5, 2.5, -0.5) is (2, 2, 0);
    // beyond the int range a component saturates, NaN gives 0.
    explicit Vector3i(glm::vec3 vector);

    static const Vector3i zero;
    static const Vector3i one;
    static const Vector3i forward;
    static const Vector3i back;
    static const Vector3i up;
    static const Vector3i down;
    static const Vector3i left;
    static const Vector3i right;
    // The six unit steps: left, right, back, forward, down, up.
    static const std::array<Vector3i, 6> directions;

    bool Equals(const Vector3i& other) const { return *this == other; }
    // x xor (y << 2) xor (z >> 2), the shift right arithmetic.
    int32_t GetHashCode() const;
    // "Vector3i(1 2 3)".
    std::string ToString() const;

    friend constexpr bool operator==(const Vector3i&, const Vector3i&) = default;
    friend constexpr Vector3i operator+(Vector3i a, Vector3i b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3i operator-(Vector3i a, Vector3i b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

inline constexpr Vector3i Vector3i::zero{0, 0, 0};
inline constexpr Vector3i Vector3i::one{1, 1, 1};
inline constexpr Vector3i Vector3i::forward{0, 0, 1};
inline constexpr Vector3i Vector3i::back{0, 0, -1};
inline constexpr Vector3i Vector3i::up{0, 1, 0};
inline constexpr Vector3i Vector3i::down{0, -1, 0};
inline constexpr Vector3i Vector3i::left{-1, 0, 0};
inline constexpr Vector3i Vector3i::right{1, 0, 0};
inline constexpr std::array<Vector3i, 6> Vector3i::directions{Vector3i::left,    Vector3i::right, Vector3i::back,
                                                              Vector3i::forward, Vector3i::down,  Vector3i::up};

}  // namespace games::voxel

template <>
struct std::hash<games::voxel::Vector3i> {
    size_t operator()(const games::voxel::Vector3i& v) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
