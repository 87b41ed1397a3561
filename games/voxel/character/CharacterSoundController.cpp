/*
 * Hands the player's block and water sounds to the SoundManager, which is looked up anew on each
 * call.
 */
#include "games/voxel/character/CharacterSoundController.h"

#include "games/voxel/runtime/SoundManager.h"

namespace games::voxel {

void CharacterSoundController::Play(const std::shared_ptr<platform::AudioClip>& clip, float volume) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySoundEffect(clip, volume);
}

}  // namespace games::voxel
