#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

namespace games::coloringbook {

// Keeps its world object under the centre of a screen-space UI rectangle, as `camera` sees it, so an
// effect that a camera draws (the wand's sparkles) stays on its button whatever the screen size.
class ScreenAnchoredEffect : public platform::Component {
public:
    platform::Ref<platform::RectTransform> anchor;
    platform::Ref<platform::Camera> camera;

    void LateUpdate() override;
};

}  // namespace games::coloringbook
