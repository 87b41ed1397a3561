/*
 * Moves a picker entry between its resting place and its chosen place with coroutines that set the
 * local position once a frame. Awake derives all positions from where the object rests, so it has
 * to run before Setup, a click or Unselect uses them. A click starts the two-leg slide out and
 * reports the choice through HaveBeenSelected; Unselect stops whatever is running and slides back.
 * The clicked_ flag blocks further clicks while the slide out runs.
 */
#include "games/coloringbook/ToolColorItem.h"

#include <algorithm>

#include "games/coloringbook/ColoringBookTool.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/Waits.h"
#include "platform/rendering/Material.h"
#include "platform/ui/Image.h"

namespace games::coloringbook {
namespace {

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t) { return from + (to - from) * t; }
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void ToolColorItem::Awake() {
    clicked_ = false;
    const glm::vec3 rest = GetTransform().LocalPosition();
    defaultPosition_ = rest;
    SelectedPosition = rest + glm::vec3(_distanceToFinal, 0.0f, 0.0f);
    // With the default distances the entry first travels 60 units out, then comes back to 40, so
    // the slide overshoots its goal.
    intermediatePosition_ = rest + glm::vec3(_distanceToIntermediate, 0.0f, 0.0f);
    // Each entry colours a material of its own.
    if (platform::Image* tint = _tintImage.Get(); tint && tint->material)
        tint->material = std::make_shared<platform::Material>(*tint->material);
}

void ToolColorItem::OnClick() {
    if (clicked_) return;
    clicked_ = true;
    if (State == ButtonState::Unselected) {
        StartCoroutine(Selected(GetTransform().LocalPosition(), intermediatePosition_, SelectedPosition));
        State = ButtonState::Selected;
        if (HaveBeenSelected) HaveBeenSelected(*this);
    } else {
        // An entry already chosen replays the slide from its chosen place; State stays as it is
        // and HaveBeenSelected isn't called again.
        StartCoroutine(Selected(SelectedPosition, intermediatePosition_, SelectedPosition));
    }
    if (audioManager) audioManager->Play(kColorSelectSound, nullptr, false);
}

void ToolColorItem::Setup(std::shared_ptr<coloringbook::ToolRenderEffect> toolRenderEffect) {
    ToolRenderEffect = std::move(toolRenderEffect);
    if (platform::Image* tint = _tintImage.Get(); tint && ToolRenderEffect) {
        const bool pattern = ToolRenderEffect->IsPattern();
        if (tint->material)
            tint->material->SetTexture(ColoringBookTool::kMaskedTexture, pattern ? ToolRenderEffect->Sprite()->Texture() : nullptr);
        // White leaves the pattern's own colours unchanged when the tint is multiplied in.
        tint->color = pattern ? platform::Color{1.0f, 1.0f, 1.0f, 1.0f} : ToolRenderEffect->Color();
    }
    SetDefaultPosition();
}

void ToolColorItem::Unselect() {
    State = ButtonState::Unselected;
    // The old slide has to stop before the new one starts, or both would set the position each
    // frame. A stopped Selected() never reaches its last line, so clicked_ is cleared here to let
    // the entry be clicked again.
    StopAllCoroutines();
    clicked_ = false;
    StartCoroutine(Unselected());
}

void ToolColorItem::InitializePosition(glm::vec3 initialPosition) { GetTransform().SetLocalPosition(initialPosition); }

void ToolColorItem::SetDefaultPosition() { GetTransform().SetLocalPosition(defaultPosition_); }

platform::Routine ToolColorItem::Selected(glm::vec3 initialPosition, glm::vec3 intermediatePosition, glm::vec3 finalPosition) {
    float t = 0.0f;
    while (t < 1.0f) {
        GetTransform().SetLocalPosition(Lerp(initialPosition, intermediatePosition, Clamp01(_easingOut.Evaluate(Clamp01(t)))));
        // The speed is in legs per second: at 8, a leg takes about an eighth of a second at any
        // frame rate.
        t += _farterSpeed * platform::Time::DeltaTime();
        co_await platform::NextFrame();
    }
    t = 0.0f;
    while (t < 1.0f) {
        GetTransform().SetLocalPosition(Lerp(intermediatePosition, finalPosition, Clamp01(_easingIn.Evaluate(Clamp01(t)))));
        t += _closerSpeed * platform::Time::DeltaTime();
        co_await platform::NextFrame();
    }
    clicked_ = false;
}

platform::Routine ToolColorItem::Unselected() {
    const glm::vec3 start = GetTransform().LocalPosition();
    for (float t = 0.0f; t < 1.0f;) {
        // Advancing t before the move makes the last step evaluate the curve at exactly 1, where
        // the default curve gives the resting position.
        t += _farterSpeed * platform::Time::DeltaTime();
        GetTransform().SetLocalPosition(Lerp(start, defaultPosition_, Clamp01(_easingOut.Evaluate(Clamp01(t)))));
        co_await platform::NextFrame();
    }
}

}  // namespace games::coloringbook
