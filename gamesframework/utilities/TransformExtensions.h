#pragma once

namespace platform {
class RectTransform;
class Transform;
}  // namespace platform

namespace gamesframework {

// Re-parenting helpers. Main loop only.
class TransformExtensions {
public:
    TransformExtensions() = delete;

    // A new object "Root" + name under the object's parent, at the object's world position and with its
    // local scale; the object moves under it with local position 0 and local scale 1 and keeps its local
    // rotation. Returns the new parent.
    static platform::Transform& CreateParentAndCopyTransform(platform::Transform& transform);

    // Moves child under parent keeping its local position, rotation and scale values (its offsets, not its
    // place in the world). A parent that is the child or below it is refused
    // with an error log line, as Transform::SetParent does.
    static void SetParentAndCopyTransform(platform::Transform& child, platform::Transform& parent);

    // The rectangle fills its parent: anchors (0, 0) to (1, 1), pivot (0.5, 0.5), size delta (0, 0);
    // the anchored position stays.
    static void StretchInBothAxis(platform::RectTransform& rectTransform);
};

}  // namespace gamesframework
