#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Camera;
class SpriteRenderer;
}  // namespace platform

namespace games::coloringbook {

// Sizes and places the frame picture around the rectangle that the page camera draws into, a frame
// after start, once the screen's layout is known: the frame covers that rectangle plus a margin of
// `_borderSize` of the screen height, from its lower-left corner shifted by `_positionOffset`.
class Border : public platform::Component {
public:
    platform::Ref<platform::Camera> _renderCamera;
    platform::Ref<platform::Camera> _canvas;
    float _borderSize = 0.05f;
    glm::vec3 _positionOffset{0.0f};
    platform::Ref<platform::SpriteRenderer> _spriteRenderer;

    void Start() override;

private:
    platform::Routine FitAfterAFrame();
    void Fit();
};

}  // namespace games::coloringbook
