/*
 * Keeps one process-wide vector level in an atomic that starts at the detected level on first use.
 * Reads and writes are relaxed, as the level stands alone and orders no other data.
 */
#include "platform/rendering/shading/VectorLevel.h"

#include <atomic>

namespace platform::software {
namespace {

VectorLevel Detect() { return __builtin_cpu_supports("avx2") ? VectorLevel::Avx2 : VectorLevel::Baseline; }

std::atomic<VectorLevel>& Active() {
    static std::atomic<VectorLevel> active{Detect()};
    return active;
}

}  // namespace

VectorLevel SupportedVectorLevel() {
    static const VectorLevel supported = Detect();
    return supported;
}

VectorLevel ActiveVectorLevel() { return Active().load(std::memory_order_relaxed); }

VectorLevel SetVectorLevel(VectorLevel level) {
    // Avx2 on a processor without it is stored and returned as Baseline.
    const VectorLevel kept = level == VectorLevel::Avx2 && SupportedVectorLevel() != VectorLevel::Avx2 ? VectorLevel::Baseline : level;
    Active().store(kept, std::memory_order_relaxed);
    return kept;
}

}  // namespace platform::software
