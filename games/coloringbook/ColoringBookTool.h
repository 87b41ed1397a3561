#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "games/coloringbook/ToolID.h"
#include "games/coloringbook/ToolRenderEffect.h"
#include "games/coloringbook/canvas/PaintBrush.h"
#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace platform

namespace games::coloringbook {

class ColorHelper;
class LineSettings;

// One tool button: grows when chosen, shows its colour or pattern, and writes the stroke settings
// when it is the current tool.
class ColoringBookTool : public platform::Component {
public:
    static constexpr const char* kMaskedTexture = "_MaskedTexture";
    static constexpr const char* kToolSelectSound = "ToolSelect";

    float _enlargeShrinkSpeed = 6.0f;
    float _shrinkSpeed = 6.0f;
    ToolID _id = ToolID::Brush;
    platform::AnimationCurve _easingOut = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    platform::AnimationCurve _easingIn = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    glm::vec3 _intermediateScale{1.35f, 1.35f, 1.0f};
    glm::vec3 _selectedScale{1.2f, 1.2f, 1.0f};
    glm::vec3 _defaultScale{1.0f, 1.0f, 1.0f};
    platform::Ref<platform::Image> _mainImage;
    platform::Ref<platform::GameObject> _outline;
    platform::Ref<platform::ParticleSystem> _particles;  // the wand's sparkles
    std::shared_ptr<const PaintBrush> _colorBrush;
    std::shared_ptr<const PaintBrush> _patternBrush;
    platform::Ref<ColorHelper> _colorHelper;

    std::function<void(ToolID)> HaveBeenSelected;

    void Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger);
    void Awake() override;

    ToolID ID() const { return _id; }
    glm::vec3 SelectedScale() const { return _selectedScale; }
    ButtonState State() const { return state_; }
    void SetState(ButtonState state) { state_ = state; }
    const std::shared_ptr<ToolRenderEffect>& GetToolRenderEffect() const { return activeRenderEffect_; }
    bool Clicked() const { return clicked_; }

    void OnClick();
    void ColorPicked(std::shared_ptr<ToolRenderEffect> toolRenderEffect);
    // Writes the tool's brush, colour and pattern into the stroke settings; only the wand reads `color`.
    void ConfigureLineConfig(LineSettings& lineConfig, const std::string& color) const;
    void Unselect();
    void InitializeScale(glm::vec3 initialScale);
    void TurnOnOutline();
    void TurnOffOutline();

    platform::Routine Selected(glm::vec3 initialPosition, glm::vec3 intermediatePosition, glm::vec3 finalPosition);
    platform::Routine Unselected();

private:
    // The picture shows the colour as its tint, or the pattern through its material.
    void ShowEffect();
    void PlayParticles(bool play);

    gamesframework::AudioManager* audioManager_ = nullptr;
    logger::TbLogger* logger_ = nullptr;
    bool clicked_ = false;
    ButtonState state_ = ButtonState::Unselected;
    std::shared_ptr<ToolRenderEffect> activeRenderEffect_;
};

}  // namespace games::coloringbook
