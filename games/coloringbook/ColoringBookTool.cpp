/*
 * Runs one tool button: its press, its scale animation and the brush settings it gives a line. A
 * first press selects the tool and reports its id, and it stays selected until Unselect is called.
 * clicked_ blocks presses while the select animation runs. Coroutines drive the scale, and the old
 * ones are stopped before a new one starts so that two do not write it together.
 */
#include "games/coloringbook/ColoringBookTool.h"

#include <algorithm>

#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/canvas/LineSettings.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace games::coloringbook {
namespace {

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t) { return from + (to - from) * t; }
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void ColoringBookTool::Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger) {
    audioManager_ = &audioManager;
    logger_ = &logger;
}

// The rest scale is taken once, so a later InitializeScale does not change what Unselected returns
// to.
void ColoringBookTool::Awake() { _defaultScale = GetTransform().LocalScale(); }

void ColoringBookTool::OnClick() {
    if (clicked_) return;
    clicked_ = true;
    if (audioManager_) audioManager_->Play(kToolSelectSound, nullptr, false);
    StopAllCoroutines();
    if (state_ == ButtonState::Unselected) {
        PlayParticles(true);
        TurnOnOutline();
        // Starts from the current scale, so a shrink cut short by this press continues without a
        // jump.
        StartCoroutine(Selected(GetTransform().LocalScale(), _intermediateScale, _selectedScale));
        state_ = ButtonState::Selected;
        if (HaveBeenSelected) HaveBeenSelected(_id);
        return;
    }
    // Already selected: a pulse only, with no new report.
    StartCoroutine(Selected(_selectedScale, _intermediateScale, _selectedScale));
}

void ColoringBookTool::ColorPicked(std::shared_ptr<ToolRenderEffect> toolRenderEffect) {
    activeRenderEffect_ = std::move(toolRenderEffect);
    ShowEffect();
}

void ColoringBookTool::ConfigureLineConfig(LineSettings& lineConfig, const std::string& color) const {
    if (_id == ToolID::Eraser) {
        // The eraser changes just the brush; colour and texture keep what the config held.
        lineConfig.Brush = _colorBrush;
        return;
    }
    std::shared_ptr<ToolRenderEffect> effect = activeRenderEffect_;
    // The wand derives its effect from the given colour string on each call, while other tools use
    // the last picked one. No effect means a plain white line.
    if (_id == ToolID::Wand) effect = _colorHelper ? _colorHelper->ParseToolEffectProperty(color) : nullptr;
    const bool pattern = effect && effect->IsPattern();
    lineConfig.Brush = pattern ? _patternBrush : _colorBrush;
    lineConfig.Color = effect ? effect->Color() : platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Null clears a pattern left from an earlier tool; a pattern effect must have a sprite.
    lineConfig.Texture = pattern ? effect->Sprite()->Texture() : nullptr;
}

void ColoringBookTool::Unselect() {
    PlayParticles(false);
    state_ = ButtonState::Unselected;
    StopAllCoroutines();
    TurnOffOutline();
    // Stopping the coroutines can end Selected before it clears clicked_; without this line the
    // tool would then ignore every later press.
    clicked_ = false;
    StartCoroutine(Unselected());
}

void ColoringBookTool::InitializeScale(glm::vec3 initialScale) { GetTransform().SetLocalScale(initialScale); }

void ColoringBookTool::PlayParticles(bool play) {
    platform::ParticleSystem* particles = _particles.Get();
    if (_id != ToolID::Wand || !particles) return;
    if (play) {
        particles->Play();
    } else {
        particles->Stop();
    }
}

void ColoringBookTool::TurnOnOutline() {
    if (platform::GameObject* outline = _outline.Get()) outline->SetActive(true);
}

void ColoringBookTool::TurnOffOutline() {
    if (platform::GameObject* outline = _outline.Get()) outline->SetActive(false);
}

// The arguments are scales, despite their names. In each phase t grows by speed times frame time:
// speed 4 at 0.0625 s gives 0.25 a frame, so four frames. A speed of zero would never end the
// loop. The clamp cuts off any overshoot of the curve.
platform::Routine ColoringBookTool::Selected(glm::vec3 initialPosition, glm::vec3 intermediatePosition, glm::vec3 finalPosition) {
    float t = 0.0f;
    while (t < 1.0f) {
        t += _enlargeShrinkSpeed * platform::Time::DeltaTime();
        GetTransform().SetLocalScale(Lerp(initialPosition, intermediatePosition, Clamp01(_easingOut.Evaluate(t))));
        co_await platform::NextFrame();
    }
    t = 0.0f;
    while (t < 1.0f) {
        t += _shrinkSpeed * platform::Time::DeltaTime();
        GetTransform().SetLocalScale(Lerp(intermediatePosition, finalPosition, Clamp01(_easingIn.Evaluate(t))));
        co_await platform::NextFrame();
    }
    clicked_ = false;
}

platform::Routine ColoringBookTool::Unselected() {
    for (float t = 0.0f; t < 1.0f;) {
        t += _enlargeShrinkSpeed * platform::Time::DeltaTime();
        GetTransform().SetLocalScale(Lerp(_selectedScale, _defaultScale, Clamp01(_easingOut.Evaluate(t))));
        co_await platform::NextFrame();
    }
}

void ColoringBookTool::ShowEffect() {
    platform::Image* image = _mainImage.Get();
    if (!image) return;
    const bool pattern = activeRenderEffect_ && activeRenderEffect_->IsPattern();
    if (image->material) image->material->SetTexture(kMaskedTexture, pattern ? activeRenderEffect_->Sprite()->Texture() : nullptr);
    // A pattern is tinted white so its own colours show unchanged, while a plain effect supplies
    // the tint itself.
    image->color = pattern || !activeRenderEffect_ ? platform::Color{1.0f, 1.0f, 1.0f, 1.0f} : activeRenderEffect_->Color();
}

}  // namespace games::coloringbook
