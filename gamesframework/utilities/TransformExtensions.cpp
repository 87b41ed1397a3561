/*
 * Re-parents transforms and stretches UI rectangles by setting their transform values directly.
 * CreateParentAndCopyTransform depends on its order: the new root copies position and scale while
 * the object still has its old values, and the object is reset only after it has moved under the
 * root.
 */
#include "gamesframework/utilities/TransformExtensions.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace gamesframework {

platform::Transform& TransformExtensions::CreateParentAndCopyTransform(platform::Transform& transform) {
    platform::GameObject& object = transform.GetGameObject();
    const std::string name = "Root" + object.Name();
    platform::Transform* oldParent = transform.Parent();
    // An object without a parent gets its root straight from its scene.
    platform::GameObject& root = oldParent ? oldParent->GetGameObject().AddChild(name) : object.GetScene().CreateGameObject(name);
    platform::Transform& rootTransform = root.GetTransform();
    rootTransform.SetPosition(transform.Position());
    // The root shares the object's old parent, so the local scale means the same on both. A scale
    // of 2 moves to the root and the object drops to 1, leaving the product at 2.
    rootTransform.SetLocalScale(transform.LocalScale());
    transform.SetParent(&rootTransform, false);
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    return rootTransform;
}

void TransformExtensions::SetParentAndCopyTransform(platform::Transform& child, platform::Transform& parent) {
    child.SetParent(&parent, false);
}

void TransformExtensions::StretchInBothAxis(platform::RectTransform& rectTransform) {
    rectTransform.SetAnchorMin({0.0f, 0.0f});
    rectTransform.SetAnchorMax({1.0f, 1.0f});
    rectTransform.SetPivot({0.5f, 0.5f});
    rectTransform.SetSizeDelta({0.0f, 0.0f});
}

}  // namespace gamesframework
