/*
 * Turns the state of mouse button 0 into handler calls on one remembered collider. ProcessFrame
 * first ends or continues the press held in `pressed_`, then starts a new one from a fresh ray.
 * The handle is read again between calls, because a handler may destroy the collider.
 */
#include "platform/physics/ColliderPointerEvents.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/HandlerNotify.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/IMouseHandler.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"

namespace platform {
namespace {

Collider* ColliderUnderMouse(const Input& input) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(input.MousePositionNow(), 0.0f));
    const int mask = static_cast<int>(camera->cullingMask) & Physics::kDefaultRaycastLayers;
    RaycastHit hit;
    // The ray is as long as the far plane less the near one: planes at 0.3 and 100 give 99.7
    // units.
    Physics::Raycast(ray, hit, camera->farClipPlane - camera->nearClipPlane, mask);
    return hit.collider;
}

template <class Call>
void Tell(Collider& collider, const char* hook, const Call& call) {
    NotifyHandlers<IMouseHandler>(collider.GetGameObject(), hook, call);
}

}  // namespace

void ColliderPointerEvents::ProcessFrame(const Input& input) {
    constexpr int kButton = 0;
    // A release before a press: a new press in the frame of a release starts the next one.
    if (input.MouseReleasedThisFrame(kButton)) {
        const Ref<Collider> pressed = std::exchange(pressed_, nullptr);
        if (Collider* collider = pressed.Get()) {
            // Tested before OnMouseUp runs, so a handler that moves the object does not decide
            // whether the release was over it.
            const bool over = ColliderUnderMouse(input) == collider;
            Tell(*collider, "OnMouseUp", [](IMouseHandler& handler) { handler.OnMouseUp(); });
            collider = pressed.Get();
            if (collider && collider->IsActiveAndEnabled() && over) {
                Tell(*collider, "OnMouseUpAsButton", [](IMouseHandler& handler) { handler.OnMouseUpAsButton(); });
            }
        }
    } else if (Collider* collider = pressed_.Get(); collider && input.MouseHeld(kButton) && !input.MousePressedThisFrame(kButton)) {
        // Not sent in the frame of the press; dragging starts with the next frame.
        Tell(*collider, "OnMouseDrag", [](IMouseHandler& handler) { handler.OnMouseDrag(); });
    }
    if (!input.MousePressedThisFrame(kButton)) return;
    pressed_ = ColliderUnderMouse(input);
    if (Collider* collider = pressed_.Get()) Tell(*collider, "OnMouseDown", [](IMouseHandler& handler) { handler.OnMouseDown(); });
}

}  // namespace platform
