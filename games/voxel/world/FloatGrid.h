#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace games::voxel {

// A 2D grid of floats, X by Z, zero-filled (the lighting height grid of a world).
class FloatGrid {
public:
    FloatGrid() = default;
    // Throws std::invalid_argument for a negative size.
    FloatGrid(int sizeX, int sizeZ) : sizeX_(Checked(sizeX)), sizeZ_(Checked(sizeZ)), values_(static_cast<size_t>(sizeX_) * sizeZ_, 0.0f) {}

    int SizeX() const { return sizeX_; }
    int SizeZ() const { return sizeZ_; }
    bool Contains(int x, int z) const { return x >= 0 && z >= 0 && x < sizeX_ && z < sizeZ_; }
    // Unchecked; use Contains first for positions from outside.
    float& operator()(int x, int z) { return values_[static_cast<size_t>(x) + static_cast<size_t>(sizeX_) * z]; }
    float operator()(int x, int z) const { return values_[static_cast<size_t>(x) + static_cast<size_t>(sizeX_) * z]; }

private:
    static int Checked(int size) {
        if (size < 0) throw std::invalid_argument("FloatGrid: a size cannot be negative");
        return size;
    }

    int sizeX_ = 0;
    int sizeZ_ = 0;
    std::vector<float> values_;
};

}  // namespace games::voxel
