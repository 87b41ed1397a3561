/*
 * Reparents a transform and restores its local scale, which is read first because changing the
 * parent may rewrite it.
 */
#include "games/voxel/runtime/TransformUtils.h"

#include "platform/core/Transform.h"

namespace games::voxel {

void TransformUtils::SetParentAndKeepScale(platform::Transform& transform, platform::Transform& parent) {
    const glm::vec3 scale = transform.LocalScale();
    transform.SetParent(&parent);
    transform.SetLocalScale(scale);
}

}  // namespace games::voxel
