/*
 * Holds curves grouped by object path and writes their values at a given time onto the objects
 * below a root. Sample resolves each path from the root on every call, then Apply reads the
 * object's current transform, overwrites just the axes that have a curve and writes the result
 * back. A missing object or CanvasGroup is skipped, with a warning remembered per path. Sample
 * takes the time as given; fitting it to the clip's length is WrapTime's separate job.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool IsValidLength(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

// The object at a '/'-separated path of child names below root; "" is root itself.
GameObject* FindByPath(GameObject& root, std::string_view path) {
    Transform* current = &root.GetTransform();
    // Each pass consumes one name: "a/b" finds child a and leaves "b", then finds b and leaves "",
    // which ends the loop. Without a slash, find gives npos and substr takes the whole rest.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        current = current->Find(path.substr(0, slash));
        if (!current) return nullptr;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) return nullptr;  // a trailing '/'
    }
    return &current->GetGameObject();
}

constexpr size_t Index(AnimatedProperty property) { return static_cast<size_t>(property); }

// Overwrites the bound axes of a vector whose x curve sits at `first`; true when any axis is bound.
template <class Curves>
bool ApplyAxes(const Curves& curves, AnimatedProperty first, float time, glm::vec3& value) {
    // Axes without a curve keep the value the caller passed in, so a clip that moves only x leaves
    // y and z alone.
    bool bound = false;
    for (size_t axis = 0; axis < 3; ++axis) {
        // The curves are read at first, first + 1 and first + 2, so the x, y and z members of
        // AnimatedProperty must stay consecutive and in that order.
        const auto& curve = curves[Index(first) + axis];
        if (!curve) continue;
        value[static_cast<glm::length_t>(axis)] = curve->Evaluate(time);
        bound = true;
    }
    return bound;
}

// One warning per clip and path: the message is only built the first time.
template <class Message>
void WarnOnce(std::set<std::string, std::less<>>& warned, const std::string& path, const Message& message) {
    // The set belongs to the clip, so once a path has been reported it stays silent under other
    // roots too.
    if (warned.contains(path)) return;
    warned.insert(path);
    EngineLog::Warning(message());
}

template <class Curves>
bool AnyAxis(const Curves& curves, AnimatedProperty first) {
    return curves[Index(first)] || curves[Index(first) + 1] || curves[Index(first) + 2];
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop) : Asset(std::move(name)), loop(loop), length_(length) {
    // The name parameter has been moved into Asset by now, so the message reads it back through
    // Name().
    if (!IsValidLength(length))
        throw std::invalid_argument("AnimationClip '" + Name() + "': the length must be a finite number of seconds, 0 or more");
}

void AnimationClip::SetLength(float seconds) {
    // Unlike the constructor, a bad length here is refused with a warning and the old one stays in
    // force.
    if (!IsValidLength(seconds)) {
        EngineLog::Warning("AnimationClip '" + Name() + "': the length must be a finite number of seconds, 0 or more; it stays " +
                           std::to_string(length_));
        return;
    }
    length_ = seconds;
}

float AnimationClip::WrapTime(float time, bool looping) const {
    // A zero length must leave here, since fmod by 0 gives NaN.
    if (!(length_ > 0.0f) || std::isnan(time)) return 0.0f;
    if (!looping) return std::clamp(time, 0.0f, length_);
    // fmod of an infinite time is NaN as well; without looping, the clamp above has already turned
    // infinity into one of the ends.
    if (std::isinf(time)) return 0.0f;
    const float wrapped = std::fmod(time, length_);
    // fmod keeps the sign of the time. With length 2, time 5 gives 1, time 2 gives 0, and time
    // -0.5 stays -0.5 and becomes 1.5 here.
    return wrapped < 0.0f ? wrapped + length_ : wrapped;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    // The property is used as an array index below, so a number outside the enum must be stopped
    // here.
    if (Index(property) >= kPropertyCount) {
        EngineLog::Warning("AnimationClip '" + Name() + "': unknown animated property " + std::to_string(Index(property)) +
                           "; no curve was set");
        return;
    }
    // Each path has one entry, so setting the same path and property again replaces the earlier
    // curve.
    for (PathCurves& target : paths_) {
        if (target.path != path) continue;
        target.curves[Index(property)] = std::move(curve);
        return;
    }
    PathCurves& target = paths_.emplace_back();
    target.path = std::move(path);
    target.curves[Index(property)] = std::move(curve);
}

void AnimationClip::Sample(GameObject& root, float time) const {
    if (std::isnan(time)) {
        EngineLog::Warning("AnimationClip '" + Name() + "': the sample time is not a number; nothing was sampled");
        return;
    }
    for (const PathCurves& target : paths_) {
        GameObject* object = FindByPath(root, target.path);
        if (!object) {
            WarnOnce(missingPaths_, target.path, [&] {
                return "AnimationClip '" + Name() + "': no object at the path '" + target.path + "' under '" + root.Name() +
                       "'; its curves are skipped";
            });
            continue;
        }
        Apply(target, *object, time);
    }
}

void AnimationClip::Apply(const PathCurves& target, GameObject& object, float time) const {
    Transform& transform = object.GetTransform();
    const auto& curves = target.curves;

    glm::vec3 position = transform.LocalPosition();
    if (ApplyAxes(curves, AnimatedProperty::LocalPositionX, time, position)) transform.SetLocalPosition(position);

    // Here the check comes before the read, so objects without a rotation curve never have their
    // angles read or written back.
    if (AnyAxis(curves, AnimatedProperty::LocalEulerAnglesX)) {
        glm::vec3 euler = transform.LocalEulerAngles();
        ApplyAxes(curves, AnimatedProperty::LocalEulerAnglesX, time, euler);
        transform.SetLocalEulerAngles(euler);
    }

    glm::vec3 scale = transform.LocalScale();
    if (ApplyAxes(curves, AnimatedProperty::LocalScaleX, time, scale)) transform.SetLocalScale(scale);

    if (const auto& active = curves[Index(AnimatedProperty::GameObjectActive)]) {
        // A value of exactly 0.5 counts as inactive; 0.6 is active.
        const bool shown = active->Evaluate(time) > 0.5f;
        // SetActive is called only on a change, not on every sampled frame.
        if (object.ActiveSelf() != shown) object.SetActive(shown);
    }

    const auto& alpha = curves[Index(AnimatedProperty::CanvasGroupAlpha)];
    // This return ends the method for clips without an alpha curve, so handling for any further
    // property has to go above it.
    if (!alpha) return;
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        group->SetAlpha(alpha->Evaluate(time));
    } else {
        WarnOnce(missingGroups_, target.path, [&] {
            return "AnimationClip '" + Name() + "': the object '" + object.Name() + "' at the path '" + target.path +
                   "' has no CanvasGroup; its alpha curve is skipped";
        });
    }
}

}  // namespace platform
