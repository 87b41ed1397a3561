/*
 * Subscribes to the toggle on the same object and switches its target graphic's whole object off
 * or on with each change.
 */
#include "games/coloringbook/DisableToggleGraphicThenOn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

void DisableToggleGraphicThenOn::Start() {
    toggle = GetGameObject().GetComponent<platform::Toggle>();
    platform::Toggle* own = toggle.Get();
    if (!own) {
        platform::EngineLog::Warning("DisableToggleGraphicThenOn on '" + GetGameObject().Name() + "': no toggle on the object");
        return;
    }
    // The listener holds a Ref instead of a bare `this`, so a change that comes after this
    // component is gone does nothing.
    own->OnValueChanged().AddListener([self = platform::Ref<DisableToggleGraphicThenOn>(this)](bool isOn) {
        if (DisableToggleGraphicThenOn* follower = self.Get()) follower->Follow(isOn);
    });
    // The listener hears only later changes, so the starting state is applied here.
    Follow(own->IsOn());
}

void DisableToggleGraphicThenOn::Follow(bool isOn) {
    const platform::Toggle* own = toggle.Get();
    if (!own) return;
    if (platform::Graphic* graphic = own->targetGraphic.Get()) graphic->GetGameObject().SetActive(!isOn);
}

}  // namespace games::coloringbook
