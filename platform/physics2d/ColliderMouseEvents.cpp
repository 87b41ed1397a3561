#include "platform/physics2d/ColliderMouseEvents.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/HandlerNotify.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/IMouseAsButtonHandler.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/rendering/Camera.h"

namespace platform {
namespace {

// Through the main camera at depth 0, as the 2D raycaster of the event system sees it.
Collider2D* ColliderUnderMouse(const Input& input) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(input.MousePositionNow(), 0.0f));
    return Physics2D::OverlapPoint(glm::vec2(world));
}

}  // namespace

void ColliderMouseEvents::ProcessFrame(const Input& input) {
    constexpr int kButton = 0;
    // A release before a press: a new press in the frame of a release starts the next click.
    if (input.MouseReleasedThisFrame(kButton)) {
        const Ref<Collider2D> pressed = std::exchange(pressed_, nullptr);
        Collider2D* collider = pressed.Get();
        if (collider && ColliderUnderMouse(input) == collider) {
            NotifyHandlers<IMouseAsButtonHandler>(collider->GetGameObject(), "OnMouseUpAsButton",
                                                  [](IMouseAsButtonHandler& handler) { handler.OnMouseUpAsButton(); });
        }
    }
    if (input.MousePressedThisFrame(kButton)) pressed_ = ColliderUnderMouse(input);
}

}  // namespace platform
