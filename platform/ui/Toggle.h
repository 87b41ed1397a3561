#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off UI control: a click flips it. Its graphic (the check mark) is enabled while it is on.
// In a group, turning one toggle on turns the others off, and the last one cannot be turned off
// unless the group allows it.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    // Runs OnValueChanged when the value changes.
    void SetIsOn(bool isOn) { Set(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    ToggleGroup* Group() const { return group_.Get(); }
    // Null takes the toggle out of its group.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool isOn, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

}  // namespace platform
