/*
 * Sets the active flag on an object and then, depth first, on each descendant, so children with a
 * flag of their own follow too.
 */
#include "gamesframework/Extensions.h"

#include "platform/core/GameObject.h"

namespace gamesframework {

void Extensions::ForceSetActive(platform::GameObject& rootObject, bool active) {
    rootObject.SetActive(active);
    platform::Transform& transform = rootObject.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) ForceSetActive(transform.GetChild(i).GetGameObject(), active);
}

}  // namespace gamesframework
