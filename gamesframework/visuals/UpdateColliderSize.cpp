/*
 * Start launches a coroutine that waits for the end of the frame, then copies the rectangle's size
 * and position into the collider once; later layout changes are not followed.
 */
#include "gamesframework/visuals/UpdateColliderSize.h"

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void UpdateColliderSize::Start() { StartCoroutine(FitAtEndOfFrame()); }

platform::Routine UpdateColliderSize::FitAtEndOfFrame() {
    co_await platform::WaitForEndOfFrame();
    // Looked up after the wait, so no pointer is held across it.
    const platform::RectTransform* rect = GetGameObject().GetRectTransform();
    auto* collider = GetComponent<platform::BoxCollider2D>();
    // With both missing, the message names the rectangle.
    if (!rect || !collider) {
        platform::EngineLog::Error("UpdateColliderSize: '" + GetGameObject().Name() + "' has no " +
                                   (rect ? "2D box collider" : "rectangle") + " to fit; the collider is left as it is");
        co_return;
    }
    collider->size = rect->GetRect().Size();
    collider->offset = glm::vec2(rect->LocalPosition());
}

}  // namespace gamesframework
