/*
 * Stores each ignored pair in both rows, so a lookup reads only one: ignoring 2 and 5 sets bit 5
 * of row 2 and bit 2 of row 5.
 */
#include "platform/physics2d/LayerCollisionMatrix.h"

#include <cassert>
#include <cstddef>

namespace platform {

void LayerCollisionMatrix::SetIgnored(int layerA, int layerB, bool ignore) {
    // Callers check the range; shifting by 32 or more is undefined.
    assert(ValidLayer(layerA) && ValidLayer(layerB));
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore) {
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
}

bool LayerCollisionMatrix::Ignored(int layerA, int layerB) const {
    assert(ValidLayer(layerA) && ValidLayer(layerB));
    return ((ignored_[static_cast<size_t>(layerA)] >> layerB) & 1u) != 0;
}

}  // namespace platform
