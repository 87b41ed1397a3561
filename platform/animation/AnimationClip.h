#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Asset.h"

namespace platform {

class GameObject;

// What a clip curve drives on the object it is bound to.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    CanvasGroupAlpha,
    GameObjectActive,  // active while the curve is above 0.5
};

// Curves bound to properties of objects found by a child path from the animated object ("" for the
// object itself, "Child/Grandchild" below it). Shared data: sampling never changes the clip.
class AnimationClip : public Asset {
public:
    // Throws std::invalid_argument for a length that is negative or not a finite number.
    AnimationClip(std::string name, float length, bool loop = false);

    // Seconds.
    float Length() const { return length_; }
    void SetLength(float seconds);  // refused with a warning when negative or not finite

    bool loop = false;

    // The clip time for a playing time in seconds: wrapped into the clip when looping, else clamped to it.
    float WrapTime(float time, bool looping) const;

    // Binds the curve to the property of the object at the path, replacing a curve bound there before.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);

    // Writes every bound property at the time (seconds, used as given: the caller wraps or clamps).
    // A path without an object, or an alpha curve on an object without a CanvasGroup, is skipped with
    // one warning per clip and path.
    void Sample(GameObject& root, float time) const;

private:
    static constexpr size_t kPropertyCount = static_cast<size_t>(AnimatedProperty::GameObjectActive) + 1;

    struct PathCurves {
        std::string path;
        std::array<std::optional<AnimationCurve>, kPropertyCount> curves;
    };

    void Apply(const PathCurves& target, GameObject& object, float time) const;

    float length_;
    std::vector<PathCurves> paths_;
    // Paths warned about already: without an object, without a CanvasGroup for an alpha curve.
    mutable std::set<std::string, std::less<>> missingPaths_;
    mutable std::set<std::string, std::less<>> missingGroups_;
};

}  // namespace platform
