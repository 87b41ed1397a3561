/*
 * Runs a card as a small state machine beside its animator. StartAnimation marks the card as
 * Animating, Update then steps the animator each frame, and the animator's callback delivers the
 * resting state that ends the movement. Owners steer it through three callbacks: CanFlipCard
 * permits a press, TouchNotification reports it, and FlipNotification reports the finished turn.
 * The picture loads separately and may arrive after the card is already in use.
 */
#include "games/memory/MemoryCard.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "games/memory/MemoryPack.h"
#include "games/memory/ScreenUtils.h"
#include "platform/animation/Animation.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/util/EngineLog.h"

namespace games::memory {

void MemoryCard::Awake() {
    animator_ = GetComponent<MemoryCardAnimator>();
    if (animator_) {
        animator_->AnimationEnded = [this](CardState state) { AnimationEnded(state); };
    } else {
        platform::EngineLog::Error("MemoryCard on '" + GetGameObject().Name() +
                                   "': there is no MemoryCardAnimator on the card; it cannot move");
    }
    const glm::vec3 position = GetTransform().LocalPosition();
    constexpr float scale = ScreenUtils::MINIGAME_SCALE;
    // The resting place keeps the scene's x and z, scaled from base units, but replaces y with a
    // full table height below zero. The camera shows only half a height below its centre.
    originalPosition_ = {position.x * scale, -ScreenUtils::kBaseHeight * scale, position.z * scale};
    originalRotation_ = GetTransform().LocalRotation();
}

void MemoryCard::Update() {
    if (state_ != CardState::Animating) return;
    if (MemoryCardAnimator* animator = animator_.Get()) animator->UpdateAnimation(*this);
}

void MemoryCard::OnPointerDown(platform::PointerEventData& /*eventData*/) {
    // An unset CanFlipCard refuses the press, so a card cannot be turned until its owner has
    // supplied the check.
    if (state_ != CardState::FaceDown || !CanFlipCard || !CanFlipCard()) return;
    if (TouchNotification) TouchNotification();
    StartAnimation(AnimatorState::FlippingUp);
}

void MemoryCard::StartAnimation(AnimatorState state) {
    MemoryCardAnimator* animator = animator_.Get();
    if (!animator) {
        platform::EngineLog::Error("MemoryCard on '" + GetGameObject().Name() + "': no animator to start an animation with");
        return;
    }
    // Animating is what makes Update step the animator, and it also shuts out further presses,
    // which need FaceDown.
    state_ = CardState::Animating;
    animator->ChangeState(state);
}

void MemoryCard::AnimationEnded(CardState state) {
    state_ = state;
    if (state == CardState::None) {
        Reset();
    } else if (AnimatorIn(AnimatorState::FlippingUp) && FlipNotification) {
        FlipNotification(*this);
    }
    if (MemoryCardAnimator* animator = animator_.Get()) animator->ChangeState(AnimatorState::None);
}

void MemoryCard::Reset() {
    state_ = CardState::None;
    if (MemoryCardAnimator* animator = animator_.Get()) animator->ChangeState(AnimatorState::None);
    // A clip still under way would turn the faces again after the reset.
    if (auto* animation = GetComponent<platform::Animation>()) animation->Stop();
    platform::Transform& transform = GetTransform();
    transform.SetLocalPosition(originalPosition_);
    transform.SetLocalRotation(originalRotation_);
    // The holder is turned back separately because its rotation is its own and does not follow
    // from resetting the card's.
    if (platform::GameObject* holder = _textureHolder.Get()) holder->GetTransform().SetLocalRotation(originalRotation_);
    transform.SetLocalScale(glm::vec3(1.0f));
}

void MemoryCard::SetScale(float scale) { GetTransform().SetLocalScale({scale, scale, 1.0f}); }

void MemoryCard::SetSprite(int identifier, std::shared_ptr<MemoryPack> memoryPack) {
    // Stored before the pack is checked, so the card keeps its identity for matching even when its
    // face stays empty.
    identifier_ = identifier;
    if (!memoryPack) {
        platform::EngineLog::Error("MemoryCard on '" + GetGameObject().Name() + "': SetSprite needs a pack; the face of picture " +
                                   std::to_string(identifier) + " stays empty");
        return;
    }
    // The returned task is not kept, so LoadFront has to deal with loading errors itself. The pack
    // is passed by value and stays alive while the load is suspended.
    LoadFront(identifier, std::move(memoryPack));
}

bool MemoryCard::ExecutingEnterInGameAnimation() const { return AnimatorIn(AnimatorState::EnteringInGame); }

bool MemoryCard::ExecutingMismatchingAnimation() const {
    // Turning back down counts as part of the mismatch, so this stays true until the card has
    // finished both movements.
    return AnimatorIn(AnimatorState::Mismatching) || AnimatorIn(AnimatorState::FlippingDown);
}

// --- internals

platform::Task<void> MemoryCard::LoadFront(int identifier, std::shared_ptr<MemoryPack> memoryPack) {
    std::string failure;
    try {
        ShowFront(co_await memoryPack->LoadCardSprite(identifier));
        co_return;
    } catch (const std::exception& error) {
        // The text is copied because the exception may be gone once the handler ends.
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    const std::vector<std::string>& pictures = memoryPack->memoryInfo.CardFilenames;
    // An identifier outside the file list is named by its number instead of being used as an
    // index.
    const std::string picture = identifier >= 0 && static_cast<size_t>(identifier) < pictures.size()
                                    ? pictures[static_cast<size_t>(identifier)]
                                    : "number " + std::to_string(identifier);
    platform::EngineLog::Warning("Memory pack '" + memoryPack->AnalyticsName() + "': the card picture '" + picture +
                                 "' could not be loaded (" + failure + "); the face of '" + GetGameObject().Name() + "' stays empty");
}

void MemoryCard::ShowFront(std::shared_ptr<platform::Sprite> sprite) {
    platform::SpriteRenderer* front = _frontTexture.Get();
    if (!front) return;
    front->sprite = sprite;
    if (!sprite) return;
    // Fitted into the card whatever its pixel size.
    const glm::vec2 size = sprite->BoundsSize();
    const float largest = std::max(size.x, size.y);
    // Written as a negation so that NaN is refused along with zero, which would break the division
    // below.
    if (!(largest > 0.0f)) return;
    // The longer side of the picture is fitted to the shorter side of the card, and one factor for
    // both axes keeps the proportions. For a 200 by 300 card and a 4 by 2 sprite, the factor is
    // kPictureFill * 200 * MINIGAME_SCALE / 4.
    const float fit = kPictureFill * std::min(_width, _height) * ScreenUtils::MINIGAME_SCALE / largest;
    platform::Transform& transform = front->GetTransform();
    transform.SetLocalScale({fit, fit, 1.0f});
}

bool MemoryCard::AnimatorIn(AnimatorState state) const {
    const MemoryCardAnimator* animator = animator_.Get();
    // Without an animator the answer is false for every state, so the queries above report no
    // animation.
    return animator && animator->State() == state;
}

}  // namespace games::memory
