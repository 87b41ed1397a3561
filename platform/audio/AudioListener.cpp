/*
 * Forwards the static volume and pause calls to the current engine's AudioSystem, and keeps the
 * listener registered there from enable until disable or destruction.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace platform {

AudioListener::~AudioListener() { Leave(); }

float AudioListener::Volume() { return AudioSystem::Current().Volume(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetVolume(volume); }

bool AudioListener::Pause() { return AudioSystem::Current().Paused(); }

void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetPaused(paused); }

void AudioListener::OnEnable() {
    system_ = &AudioSystem::Current();
    system_->AddListener(*this);
}

void AudioListener::OnDisable() { Leave(); }

void AudioListener::Leave() {
    // The null left behind makes the destructor's Leave do nothing after OnDisable.
    if (system_) system_->RemoveListener(*this);
    system_ = nullptr;
}

}  // namespace platform
