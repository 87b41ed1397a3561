#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {
class AudioManager;
}

namespace platform {
class BoxCollider;
class Camera;
class Image;
class Sprite;
}  // namespace platform

namespace games::piano {

class CarouselController;

// A pad that sounds while a finger is on it: every touch is tested against its collider's bounds,
// so several pads sound at once and a finger sliding across pads moves from one to the next.
class MagicButton : public platform::Component {
public:
    platform::Ref<platform::Camera> _camera;
    platform::Ref<CarouselController> _carouselController;
    platform::Ref<platform::Image> _pianoImage;
    std::shared_ptr<platform::Sprite> _spriteOn;
    std::shared_ptr<platform::Sprite> _spriteOff;
    std::string _soundName;
    platform::Ref<platform::BoxCollider> _collider;
    std::function<void()> ButtonClicked;

    void Construct(gamesframework::AudioManager& audioManager);

    void Update() override;

    bool Clicked() const { return _clicked; }
    virtual void Click();
    void Release();

protected:
    gamesframework::AudioManager* audioManager = nullptr;

private:
    // Whether the screen point, taken into the world through the camera at the collider's depth, lies
    // within the collider's bounds.
    bool Touches(const platform::Camera& camera, const platform::BoxCollider& collider, glm::vec2 screen);
    void ShowSprite(const std::shared_ptr<platform::Sprite>& sprite);

    bool _clicked = false;
    glm::vec3 _mousePosition{0.0f};
};

}  // namespace games::piano
