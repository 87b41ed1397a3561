/*
 * Holds the tuning, state and callback of a picker entry that animates itself when chosen or
 * released. The owner fills in the public fields and calls Setup with the effect to show; clicks
 * then flow from OnClick to HaveBeenSelected. The entry doesn't release its neighbours, so the
 * owner has to call Unselect on the one chosen before.
 */
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "games/coloringbook/ToolID.h"
#include "games/coloringbook/ToolRenderEffect.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {
class AudioManager;
}
namespace platform {
class Image;
}

namespace games::coloringbook {

// One entry of the colour picker: shows a colour (its tint) or a pattern (through its material's
// "_MaskedTexture"), and slides out sideways when chosen.
class ToolColorItem : public platform::Component {
public:
    static constexpr const char* kColorSelectSound = "ColorSelect";

    // Both distances are offsets along local x from the resting position; the intermediate one is
    // reached first.
    float _distanceToFinal = 40.0f;
    float _distanceToIntermediate = 60.0f;
    // Used for the leg out to the intermediate position and for the slide back to rest;
    // _closerSpeed drives the leg that settles on the chosen position.
    float _farterSpeed = 8.0f;
    float _closerSpeed = 8.0f;
    platform::AnimationCurve _easingIn = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    platform::AnimationCurve _easingOut = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    platform::Ref<platform::Image> _tintImage;

    int Index = -1;
    glm::vec3 SelectedPosition{0.0f};
    ButtonState State = ButtonState::Unselected;
    std::shared_ptr<coloringbook::ToolRenderEffect> ToolRenderEffect;
    // Runs inside OnClick, after State has become Selected and before the sound plays; it may be
    // empty.
    std::function<void(ToolColorItem&)> HaveBeenSelected;
    // Not owned; null makes the entry silent.
    gamesframework::AudioManager* audioManager = nullptr;

    void Awake() override;

    void OnClick();
    void Setup(std::shared_ptr<coloringbook::ToolRenderEffect> toolRenderEffect);
    void Unselect();
    void InitializePosition(glm::vec3 initialPosition);
    void SetDefaultPosition();
    glm::vec3 DefaultPosition() const { return defaultPosition_; }

    platform::Routine Selected(glm::vec3 initialPosition, glm::vec3 intermediatePosition, glm::vec3 finalPosition);
    platform::Routine Unselected();

private:
    glm::vec3 intermediatePosition_{0.0f};
    glm::vec3 defaultPosition_{0.0f};
    bool clicked_ = false;
};

}  // namespace games::coloringbook
