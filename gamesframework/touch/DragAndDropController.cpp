/*
 * Turns each frame's touches into pick, drag and drop calls on pickable objects. Update feeds the
 * touches to HandleTouch, which looks up what a finger holds in pickedObjects_; PickObject adds
 * entries there, and a release or a blocked move removes them. On a release OnPickableDrop calls
 * the object's Drop first and updates the slots afterwards. Objects and slots are held as Refs,
 * which these steps test for null before use.
 */
#include "gamesframework/touch/DragAndDropController.h"

#include <algorithm>

#include "gamesframework/touch/DropSlot.h"
#include "gamesframework/touch/InputManager.h"
#include "gamesframework/touch/PickableObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void DragAndDropController::Update() {
    const int count = InputManager::TouchCount();
    for (int index = 0; index < count; ++index) {
        // A new touch while picks are blocked ends the loop: with Moved, Began, Moved in one
        // frame, the third touch is not looked at.
        if (!HandleTouch(InputManager::GetTouch(index))) return;
    }
}

void DragAndDropController::RegisterDropSlots(DropSlot& slot) { dropListeners_.emplace_back(&slot); }

void DragAndDropController::UnregisterDropSlots(DropSlot& slot) {
    auto it =
        std::find_if(dropListeners_.begin(), dropListeners_.end(), [&](const platform::Ref<DropSlot>& s) { return s.Get() == &slot; });
    if (it != dropListeners_.end()) dropListeners_.erase(it);
}

bool DragAndDropController::HandleTouch(const platform::Touch& touch) {
    using platform::TouchPhase;
    if (touch.phase == TouchPhase::Began) {
        if (blockPicks_) return false;
        PickObject(touch);
        return true;
    }
    if (touch.phase == TouchPhase::Stationary) return true;

    auto held = pickedObjects_.find(touch.fingerId);
    if (held == pickedObjects_.end()) return true;
    PickableObject* pickable = held->second.Get();
    if (!pickable) {  // destroyed while held
        pickedObjects_.erase(held);
        return true;
    }
    if (touch.phase == TouchPhase::Moved) {
        if (const auto point = WorldPoint(touch)) pickable->Drag(*point);
        if (!blockPicks_) return true;
        pickable->Drop();  // a blocked move lets go without looking at the slots
    } else {
        // Every phase other than Began, Stationary and Moved counts as a release.
        OnPickableDrop(*pickable);
    }
    // Uses only the finger id, since the drop callback may have destroyed the object.
    pickedObjects_.erase(touch.fingerId);
    return true;
}

void DragAndDropController::PickObject(const platform::Touch& touch) {
    const auto point = WorldPoint(touch);
    if (!point) return;
    // With a zero direction the ray travels nowhere, so it tests just the touched point.
    const platform::RaycastHit2D hit = platform::Physics2D::Raycast(glm::vec2(*point), glm::vec2(0.0f));
    if (!hit) return;
    PickableObject* pickable = hit.collider->GetComponent<PickableObject>();
    if (!pickable || !pickable->Interactable()) return;
    pickedObjects_[touch.fingerId] = pickable;  // replaces what this finger held, without dropping it
    pickable->Pick();
}

void DragAndDropController::OnPickableDrop(PickableObject& pickable) {
    // Drop runs a callback that may destroy the object; the Ref then reads as null and the slots
    // are left alone.
    const platform::Ref<PickableObject> alive(&pickable);
    pickable.Drop();
    if (!alive) return;
    // By index: the drop callback may register slots.
    for (size_t i = 0; i < dropListeners_.size(); ++i) {
        DropSlot* slot = dropListeners_[i].Get();
        if (!slot) continue;
        // Overlap is tested before occupancy: a slot the object still overlaps takes it again, and
        // one it has left is emptied. An object lying over two slots occupies both.
        if (slot->IsDroppedInside(pickable)) {
            slot->SetOccupiedObject(pickable);
        } else if (slot->IsOccupiedByPickableObject(pickable)) {
            slot->RemoveOccupiedObject();
        }
    }
}

std::optional<glm::vec3> DragAndDropController::WorldPoint(const platform::Touch& touch) {
    const platform::Camera* camera = _camera.Get();
    if (!camera) {
        if (!warnedNoCamera_) {
            platform::EngineLog::Error("DragAndDropController on '" + GetGameObject().Name() +
                                       "' has no camera; touches cannot pick or drag objects");
        }
        warnedNoCamera_ = true;
        return std::nullopt;
    }
    // Arms the error again, so losing the camera later is logged once more.
    warnedNoCamera_ = false;
    // Depth 0 is enough here: PickObject uses only x and y, and Drag keeps the object's own z.
    return camera->ScreenToWorldPoint(glm::vec3(touch.position, 0.0f));
}

}  // namespace gamesframework
