/*
 * Publishes this object through a shared variable; without one, waking does nothing.
 */
#include "games/linavo/GameplayCamera.h"

#include "platform/core/GameObject.h"

namespace games::linavo {

void GameplayCamera::Awake() {
    if (gameplayCamera) gameplayCamera->UpdateValue(&GetGameObject());
}

}  // namespace games::linavo
