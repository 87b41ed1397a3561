/*
 * Builds keyed curves and evaluates them at a time. The constructor and AddKey both keep the keys
 * finite in time and value and sorted by time; Evaluate relies on that order for its binary
 * search, then hands one segment to Hermite. The three factories share one two-key builder and
 * differ in the values and the slope flag they pass. Refused input is logged and answered with a
 * fallback, not an exception.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Tangents are left unchecked, because an infinite one is a legal way to ask for a step.
bool IsUsable(const Keyframe& key) { return std::isfinite(key.time) && std::isfinite(key.value); }

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Cubic Hermite basis over s in [0, 1]; an infinite tangent on either side holds the left value (a step).
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float width = b.time - a.time;
    const float s = (time - a.time) / width;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so width scales them to s. From (0, 0) to (2, 10) at
    // time 0.5, s is 0.25: zero tangents give 0.15625 * 10 = 1.5625, tangents of 5 give 2.5.
    return h00 * a.value + h10 * width * a.outTangent + h01 * b.value + h11 * width * b.inTangent;
}

// Two keys joined by a straight line (tangents equal to its slope), or one key when the times meet.
AnimationCurve TwoKeys(const char* builder, float timeStart, float valueStart, float timeEnd, float valueEnd, bool sloped) {
    if (!std::isfinite(timeStart) || !std::isfinite(valueStart) || !std::isfinite(timeEnd) || !std::isfinite(valueEnd)) {
        EngineLog::Warning(std::string("AnimationCurve::") + builder + ": times and values must be finite numbers; the curve is empty");
        return AnimationCurve();
    }
    // Equal times would divide by zero below; the end value is dropped.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    // Swapped ends give the same slope, as both differences change sign, and the constructor then
    // sorts the keys.
    const float slope = sloped ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve({Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Done before sorting, because a NaN time would break the ordering the sort needs.
    const size_t dropped = std::erase_if(keys_, [](const Keyframe& key) { return !IsUsable(key); });
    if (dropped > 0) {
        EngineLog::Warning("AnimationCurve: " + std::to_string(dropped) +
                           " key(s) with a time or value that is not a finite number were dropped");
    }
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return TwoKeys("Linear", timeStart, valueStart, timeEnd, valueEnd, true);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return TwoKeys("EaseInOut", timeStart, valueStart, timeEnd, valueEnd, false);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return TwoKeys("Constant", timeStart, value, timeEnd, value, false);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails both end checks below, and the search would then yield end(), which must not be
    // dereferenced.
    if (std::isnan(time)) {
        EngineLog::Warning("AnimationCurve::Evaluate: the time is not a number; the first key's value is used");
        return keys_.front().value;
    }
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [a, b) holding time: b is the first key after it, so a zero-width segment is never picked.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!IsUsable(key)) {
        EngineLog::Warning("AnimationCurve::AddKey: the key's time and value must be finite numbers; no key was added");
        return -1;
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) {
        EngineLog::Warning("AnimationCurve::AddKey: a key at time " + std::to_string(key.time) + " exists already; no key was added");
        return -1;
    }
    // Taken before the insert, which may invalidate the iterator. With keys at 0, 1 and 2, a key
    // at 1.5 gets index 2.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

}  // namespace platform
