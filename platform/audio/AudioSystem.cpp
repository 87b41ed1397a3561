/*
 * Gathers a voice from each playing source once a frame, scales it by the shared volume and hands
 * the batch to the mixer. Sources and listeners enter their own pointers when enabled and take
 * them out when disabled or destroyed, so the lists own nothing. The mixer is never null, because
 * both the constructor and SetMixer fall back to a NullAudioMixer.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioMixer.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace platform {

AudioSystem::AudioSystem() : mixer_(std::make_shared<NullAudioMixer>()) {}

AudioSystem& AudioSystem::Current() { return EngineServices::Current().Audio(); }

void AudioSystem::SetVolume(float volume) {
    if (std::isnan(volume)) {
        EngineLog::Warning("AudioListener.SetVolume: NaN is not a volume; the volume stays " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetMixer(std::shared_ptr<AudioMixer> mixer) { mixer_ = mixer ? std::move(mixer) : std::make_shared<NullAudioMixer>(); }

void AudioSystem::Mix(float deltaTime) {
    voices_.clear();
    AudioFrame frame;
    frame.deltaTime = deltaTime;
    // Without a listener or while paused the mixer is still called, with no voices and the default
    // listener pose.
    if (const AudioListener* listener = ActiveListener(); listener && !paused_) {
        frame.listenerPosition = listener->GetTransform().Position();
        frame.listenerRotation = listener->GetTransform().Rotation();
        for (const AudioSource* source : sources_) {
            if (!source->IsPlaying()) continue;
            voices_.push_back(source->Voice());
            voices_.back().volume *= volume_;
        }
    }
    // Set after the loop, because push_back may move the vector's storage and leave an earlier
    // span dangling.
    frame.voices = voices_;
    mixer_->Mix(frame);
}

void AudioSystem::AddSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first avoids a duplicate and moves the listener to the back, where ActiveListener
    // looks.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace platform
