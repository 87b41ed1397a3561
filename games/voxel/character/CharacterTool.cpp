/*
 * Runs the tool's use animation together with its particles and reports how far the swing has
 * come, so that callers can hold back the next edit. Both references are optional: without an
 * Animation the tool counts as idle and its progress as 0.
 */
#include "games/voxel/character/CharacterTool.h"

#include "platform/animation/Animation.h"
#include "platform/rendering/ParticleSystem.h"

namespace games::voxel {

bool CharacterTool::IsPlayingAnimation(bool waitHalfAnimDuration) const {
    platform::Animation* animation = _animation.Get();
    if (animation == nullptr || !animation->IsPlaying()) return false;
    if (!waitHalfAnimDuration) return true;
    if (animation->GetClip(kTake) == nullptr) return false;
    return animation->GetState(kTake).NormalizedTime() <= kBuildBlockedShare;
}

float CharacterTool::AnimationProgress() const {
    platform::Animation* animation = _animation.Get();
    // The default clip can be set without being among the Animation's clips; then there is no
    // state to ask.
    if (animation == nullptr || !animation->clip || animation->GetClip(animation->clip->Name()) == nullptr) return 0.0f;
    return animation->GetState(animation->clip->Name()).NormalizedTime();
}

void CharacterTool::Play() {
    if (platform::Animation* animation = _animation.Get()) {
        // Stopping first makes a second use during the swing start over.
        animation->Stop();
        animation->Play();
    }
    if (platform::ParticleSystem* particle = _particle.Get()) particle->Play();
}

void CharacterTool::Stop() {
    if (platform::Animation* animation = _animation.Get()) animation->Stop();
    if (platform::ParticleSystem* particle = _particle.Get()) particle->Stop();
}

}  // namespace games::voxel
