/*
 * Keeps the pressed and selected flags of a control and derives its visible state from them and
 * from whether it may take input. A press selects the object through the event system, while the
 * selected flag follows the select and deselect events.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (interactable) return;
    // Switching the control off ends a press and gives up the selection, if this object holds it.
    pointerDown_ = false;
    EventSystem* eventSystem = EventSystem::Current();
    if (eventSystem && eventSystem->CurrentSelectedGameObject() == &GetGameObject()) eventSystem->SetSelectedGameObject(nullptr);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject()); }

bool Selectable::IsPressed() const { return IsActiveAndEnabled() && IsInteractable() && pointerDown_; }

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Tested before the selection, because a press normally selects the control as well.
    if (IsPressed()) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsPrimaryButton(eventData) || !IsInteractable()) return;
    if (EventSystem* eventSystem = EventSystem::Current()) eventSystem->SetSelectedGameObject(&GetGameObject());
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Interactability isn't checked here, so a control blocked during a press still gets its
    // release.
    if (!IsPrimaryButton(eventData)) return;
    pointerDown_ = false;
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) { hasSelection_ = true; }

void Selectable::OnDeselect(BaseEventData& /*eventData*/) { hasSelection_ = false; }

void Selectable::OnDisable() {
    pointerDown_ = false;
    hasSelection_ = false;
}

bool Selectable::IsPrimaryButton(const PointerEventData& eventData) { return eventData.button == PointerEventData::InputButton::Left; }

}  // namespace platform
