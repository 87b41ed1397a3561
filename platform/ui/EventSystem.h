#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class StandaloneInputModule;

// Routes pointer events to objects: one per scene (the first enabled one is current). Each frame,
// after the input step, the Start of new components and the fixed steps, and before Update, the
// StandaloneInputModule on its object turns the frame's touches (or, with none, the mouse) into
// pointer events. What is under a pointer comes from the enabled raycasters: UI graphics first,
// then 2D colliders, then 3D colliders. It also keeps the selected object.
class EventSystem : public Component {
public:
    // How far a pointer moves before a drag starts, in screen pixels; below 0, from the device's dpi.
    int pixelDragThreshold = -1;

    // 10 pixels at 160 dpi, in proportion to the device's dpi (10 when the dpi is unknown).
    static int DragThresholdForDpi(float dpi);
    int DragThreshold() const;

    static EventSystem* Current();
    // The frame's event step, run by the engine before Update.
    static void ProcessFrame();

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (IDeselectHandler), then selects the new one (ISelectHandler); null
    // clears the selection. Refused while a selection change is running.
    void SetSelectedGameObject(GameObject* selected);
    bool AlreadySelecting() const { return selecting_; }

    // Whether the pointer (a finger id, or a PointerEventData mouse id) was over an object that a
    // raycaster found, in this frame's event step. A released finger still answers in its last frame.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeftId) const;

    // Every raycaster's hits under the pointer, merged, topmost first. Reuses `results`.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class StandaloneInputModule;

    StandaloneInputModule* InputModule() const;
    // Clears the selection when a press lands outside the selected object.
    void DeselectIfSelectionChanged(GameObject* pressed);

    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool warnedNoModule_ = false;
    BaseEventData selectEventData_;
};

}  // namespace platform
