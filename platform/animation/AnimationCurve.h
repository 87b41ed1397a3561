#pragma once

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

// A curve of cubic Hermite segments between keys sorted by time; before the first key and after the
// last one it holds the end values. A curve without keys evaluates to 0. An infinite tangent on either
// side of a segment makes it a step that holds the left key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time on the way in

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Inserted in time order; the index it got, or -1 (with a warning) for a key that is not finite or
    // whose time another key holds already.
    int AddKey(Keyframe key);
    int Length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
