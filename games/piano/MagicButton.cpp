/*
 * Presses and releases a pad by polling the touches in Update instead of waiting for UI events.
 * Touches takes a screen point into the world and tests it against the collider, Click and Release
 * follow the changes, and _clicked keeps the state between frames so that a resting finger sounds
 * once.
 */
#include "games/piano/MagicButton.h"

#include "games/piano/CarouselController.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Image.h"

namespace games::piano {

void MagicButton::Construct(gamesframework::AudioManager& manager) { audioManager = &manager; }

void MagicButton::Update() {
    const int touches = platform::Input::TouchCount();
    if (touches == 0) {
        const CarouselController* carousel = _carouselController.Get();
        const bool dragging = carousel && carousel->CurrentState() == CarouselController::DragState::DraggingCarousel;
        // While the carousel is still in its dragging state the pad stays pressed, even with no
        // touch left; a later Update releases it.
        if (_clicked && !dragging) Release();
        return;
    }
    const platform::Camera* camera = _camera.Get();
    const platform::BoxCollider* collider = _collider.Get();
    if (!camera || !collider) return;
    bool touched = false;
    for (int i = 0; i < touches; ++i) {
        if (!Touches(*camera, *collider, platform::Input::GetTouch(i).position)) continue;
        touched = true;
        if (!_clicked) Click();
    }
    if (!touched && _clicked) Release();
}

void MagicButton::Click() {
    // The callback runs before _clicked is set, so a listener that asks Clicked() during a fresh
    // press still gets false.
    if (ButtonClicked) ButtonClicked();
    _clicked = true;
    ShowSprite(_spriteOn);
    if (audioManager) audioManager->PlayWithDynamicAudioSource(_soundName);
}

void MagicButton::Release() {
    _clicked = false;
    ShowSprite(_spriteOff);
}

bool MagicButton::Touches(const platform::Camera& camera, const platform::BoxCollider& collider, glm::vec2 screen) {
    const platform::Bounds bounds = collider.GetBounds();
    glm::vec3 point = camera.ScreenToWorldPoint({screen, 0.0f});
    // The depth is then taken from the collider, so x and y alone decide; a point on the edge
    // counts as inside.
    point.z = bounds.center.z;
    _mousePosition = point;
    const glm::vec3 low = bounds.Min();
    const glm::vec3 high = bounds.Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

void MagicButton::ShowSprite(const std::shared_ptr<platform::Sprite>& sprite) {
    if (platform::Image* image = _pianoImage.Get(); image && sprite) image->sprite = sprite;
}

}  // namespace games::piano
