#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Which pairs of the 32 layers collide; all of them, until a pair is ignored. Symmetric.
class LayerCollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    static bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    void SetIgnored(int layerA, int layerB, bool ignore);
    bool Ignored(int layerA, int layerB) const;

private:
    std::array<uint32_t, kLayerCount> ignored_{};  // bit b of row a: a and b pass through each other
};

}  // namespace platform
