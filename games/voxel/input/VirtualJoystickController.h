#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/VirtualAxis.h"
#include "platform/ui/EventInterfaces.h"

namespace platform {
class Camera;
class Image;
}  // namespace platform

namespace games::voxel {

// An on-screen stick: dragging it pulls the knob up to its limit (half the knob's width times
// `_maxRadius`) and sets the axes "Horizontal" and "Vertical" to the knob's offset over that limit;
// letting go puts the knob back and the axes to 0. Put it on the stick's UI object.
class VirtualJoystickController : public platform::Component,
                                  public platform::IPointerDownHandler,
                                  public platform::IPointerUpHandler,
                                  public platform::IDragHandler {
public:
    // Serialized.
    platform::Ref<platform::Image> _image;  // the knob
    float _maxRadius = 1.0f;
    platform::Ref<platform::Camera> _uiCamera;  // none on an overlay canvas

    platform::Event<glm::vec2> Moved;  // the knob's offset
    platform::Event<> Dropped;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;

    // Puts the knob at the offset, shortened to the limit.
    void Move(glm::vec3 delta);

private:
    float Limit() const { return radius_ * _maxRadius; }

    glm::vec2 screenPosition_{0.0f};  // the knob's centre at the press, in screen pixels
    float radius_ = 0.0f;
    platform::VirtualAxis horizontalAxis_{"Horizontal"};
    platform::VirtualAxis verticalAxis_{"Vertical"};
};

}  // namespace games::voxel
