/*
 * Keeps the visible width by raising the orthographic size once, on waking: at 4:3 a size of 5
 * becomes 6.67, still 17.78 units across.
 */
#include "games/coloringbook/CameraScaler.h"

#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"

namespace games::coloringbook {

void CameraScaler::Awake() {
    platform::Camera* camera = _mainCamera.Get();
    if (!camera) return;
    const float aspect = camera->Aspect();
    if (aspect >= MINIMUM_ASPECT && aspect < MAXIMUM_ASPECT) camera->orthographicSize *= MAXIMUM_ASPECT / aspect;
}

}  // namespace games::coloringbook
