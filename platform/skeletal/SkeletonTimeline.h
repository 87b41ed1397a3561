#pragma once

#include <algorithm>
#include <cassert>
#include <vector>

#include <glm/common.hpp>

namespace platform {

// How a key's value leads to the next key's: a straight blend, or held until the next key.
enum class SkeletonCurve { Linear, Stepped };

template <class T>
struct SkeletonKey {
    float time = 0.0f;
    T value{};
    SkeletonCurve curve = SkeletonCurve::Linear;
};

// The keys of one animated property of one bone or slot, in ascending time (the reader refuses any
// other order). Before the first key the first value holds, after the last key the last one.
template <class T>
class SkeletonTimeline {
public:
    SkeletonTimeline(int target, std::vector<SkeletonKey<T>> keys) : target_(target), keys_(std::move(keys)) {
        assert(!keys_.empty() && std::is_sorted(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; }));
    }

    // The bone's or the slot's index.
    int Target() const { return target_; }
    const std::vector<SkeletonKey<T>>& Keys() const { return keys_; }

    // The key in force at `time`: the last one at or before it (the first one before every key).
    const SkeletonKey<T>& KeyAt(float time) const {
        const auto after =
            std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const SkeletonKey<T>& key) { return t < key.time; });
        return after == keys_.begin() ? keys_.front() : *(after - 1);
    }

    // The value at `time`: between two keys, blended along the earlier key's curve.
    T Sample(float time) const {
        const auto after =
            std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const SkeletonKey<T>& key) { return t < key.time; });
        if (after == keys_.begin()) return keys_.front().value;
        const SkeletonKey<T>& key = *(after - 1);
        if (after == keys_.end() || key.curve == SkeletonCurve::Stepped) return key.value;
        const float fraction = (time - key.time) / (after->time - key.time);
        return glm::mix(key.value, after->value, fraction);
    }

private:
    int target_;
    std::vector<SkeletonKey<T>> keys_;
};

}  // namespace platform
