/*
 * Applies the configured local scale at start if DeviceUtils reports a tablet; otherwise the scale
 * stays untouched.
 */
#include "gamesframework/device/ScaleIfTablet.h"

#include "gamesframework/device/DeviceUtils.h"
#include "platform/core/Transform.h"

namespace gamesframework {

void ScaleIfTablet::Start() {
    if (DeviceUtils::CheckIfIsTablet()) GetTransform().SetLocalScale(_scale);
}

}  // namespace gamesframework
