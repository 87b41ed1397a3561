#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "games/memory/CardState.h"
#include "games/memory/MemoryCardAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/ui/EventInterfaces.h"

namespace platform {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace games::memory {

class MemoryPack;

// One memory card: its pair's picture, its state and its places (waiting below the table, and on the
// table for the current deal). A press turns a face-down card when the table allows it; the animator
// on the same object moves and turns it.
class MemoryCard : public platform::Component, public platform::IPointerDownHandler, public platform::TaskOwner {
public:
    // Share of the card's side the picture is fitted into.
    static constexpr float kPictureFill = 0.85f;
    static constexpr float kDefaultSide = 580.0f;  // base units

    // Template data.
    platform::Ref<platform::GameObject> _textureHolder;     // turned by the clips; carries the faces
    platform::Ref<platform::SpriteRenderer> _frontTexture;  // the pair's picture
    float _width = kDefaultSide;                            // base units
    float _height = kDefaultSide;                           // base units

    // Set by the table.
    std::function<bool()> CanFlipCard;
    std::function<void()> TouchNotification;
    std::function<void(MemoryCard&)> FlipNotification;

    // Takes the animator and remembers the waiting point and the rotation as made.
    void Awake() override;
    void Update() override;
    void OnPointerDown(platform::PointerEventData& eventData) override;

    CardState State() const { return state_; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    int Identifier() const { return identifier_; }
    glm::vec3 OriginalPosition() const { return originalPosition_; }
    glm::vec3 InGamePosition() const { return inGamePosition_; }
    void SetInGamePosition(glm::vec3 position) { inGamePosition_ = position; }
    // Null before Awake.
    MemoryCardAnimator* Animator() const { return animator_.Get(); }

    // Card Animating, the animator in the state from time 0.
    void StartAnimation(AnimatorState state);
    void AnimationEnded(CardState state);
    // Waiting again: state None, at the waiting point, rotations as made, scale 1.
    void Reset();
    void SetScale(float scale);
    bool IsEqualTo(const MemoryCard& card) const { return identifier_ == card.identifier_; }
    // Takes the identifier at once; the picture follows when the pack has loaded it. A picture that
    // cannot be loaded leaves the face empty, with one log line.
    void SetSprite(int identifier, std::shared_ptr<MemoryPack> memoryPack);

    bool ExecutingEnterInGameAnimation() const;
    bool ExecutingMismatchingAnimation() const;

private:
    platform::Task<void> LoadFront(int identifier, std::shared_ptr<MemoryPack> memoryPack);
    void ShowFront(std::shared_ptr<platform::Sprite> sprite);
    bool AnimatorIn(AnimatorState state) const;

    platform::Ref<MemoryCardAnimator> animator_;
    CardState state_ = CardState::None;
    int identifier_ = 0;
    glm::vec3 originalPosition_{0.0f};
    glm::quat originalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 inGamePosition_{0.0f};
};

}  // namespace games::memory
