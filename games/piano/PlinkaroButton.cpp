/*
 * Fits a key's colliders to its laid-out rectangle and passes each click on with the key's pitch.
 */
#include "games/piano/PlinkaroButton.h"

#include "platform/core/Waits.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"

namespace games::piano {

void PlinkaroButton::Start() { StartCoroutine(SizeColliders()); }

void PlinkaroButton::Click() {
    MagicButton::Click();
    if (KeyPressed) KeyPressed(_pitch);
}

platform::Routine PlinkaroButton::SizeColliders() {
    co_await platform::NextFrame{};
    const platform::RectTransform* rect = GetGameObject().GetRectTransform();
    if (!rect) co_return;
    const platform::Rect area = rect->GetRect();
    // The rectangle's x and y are its lower corner: x = -40, y = 0, 80 by 200 gives the centre (0,
    // 100).
    const glm::vec3 middle(area.x + area.width / 2.0f, area.y + area.height / 2.0f, 0.0f);
    if (platform::BoxCollider* key = _collider.Get()) {
        key->center = middle;
        key->size = {area.width, area.height, 1.0f};
    }
    // The note collider takes only the key's width; it keeps its own height and centre.
    if (platform::BoxCollider* note = _noteCollider.Get()) note->size = {area.width, note->size.y, 100.0f};
}

}  // namespace games::piano
