/*
 * On a tablet, replaces the object's local scale with _scale at start.
 */
#include "gamesframework/ScaleIfTablet.h"

#include "gamesframework/DeviceUtils.h"
#include "platform/core/Transform.h"

namespace gamesframework {

void ScaleIfTablet::Start() {
    if (DeviceUtils::CheckIfIsTablet()) GetTransform().SetLocalScale(_scale);
}

}  // namespace gamesframework
