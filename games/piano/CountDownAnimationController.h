#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {
class AudioManager;
}

namespace platform {
class Animation;
class GameObject;
}  // namespace platform

namespace games::piano {

class CarouselController;
class KeyvoloMusicController;

// The 3-2-1 before a song: each digit's animation and number sound, the dots over the keys, and the
// carousel and the input locked until it is over.
class CountDownAnimationController : public platform::Component {
public:
    static constexpr const char* kCountClip = "CountAnimation";
    static constexpr const char* kKeyDotClip = "ShowAndVanish";

    platform::Ref<CarouselController> _carouselController;
    platform::Ref<platform::GameObject> _inputBlocker;
    platform::Ref<platform::Animation> _count3Animation;
    platform::Ref<platform::Animation> _count2Animation;
    platform::Ref<platform::Animation> _count1Animation;
    std::vector<platform::Ref<platform::Animation>> _keyDotAnimations;

    void Constructor(gamesframework::AudioManager& audioManager);
    void Construct(gamesframework::AudioManager& manager) { Constructor(manager); }

    // Hides the input blocker.
    void Start() override;

    KeyvoloMusicController* KeyvoloController() const { return _keyvoloController.Get(); }
    void SetKeyvoloController(KeyvoloMusicController* controller) { _keyvoloController = controller; }

    void BlockInput();
    platform::Routine StartCountDown();
    void ShowKeyBalls();

private:
    void SetLocked(bool locked);

    gamesframework::AudioManager* audioManager = nullptr;
    platform::Ref<KeyvoloMusicController> _keyvoloController;
};

}  // namespace games::piano
