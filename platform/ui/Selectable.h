#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class Graphic;

// The base of the UI controls a pointer can press. A control takes input only while it is
// interactable: its own flag is set and every canvas group above lets interaction through. A press
// selects it in the event system.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Pressed, Selected, Disabled };

    // The graphic that shows the control's state (the one a pointer hits, as a rule).
    Ref<Graphic> targetGraphic;

    // The control's own flag.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // The flag combined with the canvas groups above.
    bool IsInteractable() const;
    // Held down by the left button or a finger, while interactable.
    bool IsPressed() const;
    SelectionState CurrentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDisable() override;

protected:
    static bool IsPrimaryButton(const PointerEventData& eventData);

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace platform
