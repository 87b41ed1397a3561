/*
 * Keeps a playback clock for one clip; the sound itself is made by whichever mixer receives Voice.
 * Enabling registers the source for the audio step and with the AudioSystem, Advance moves the
 * clock, and AudioSystem::Mix then reads the result. Two flags hold the state: playing_ stays true
 * during a pause, and paused_ on top of it holds the clock. Disabling or destroying undoes both
 * registrations.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/SteppedList.h"
#include "platform/util/EngineLog.h"

namespace platform {

AudioSource::~AudioSource() { Leave(); }

void AudioSource::OnEnable() {
    step_ = &EngineServices::Current().AudioStep();
    step_->Add(*this);
    system_ = &AudioSystem::Current();
    system_->AddSource(*this);
    // Play refuses while system_ is null, so the registration above has to come first.
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    // Clears the playing state, so enabling the source again does not resume the old playback.
    Rewind();
    Leave();
}

void AudioSource::Leave() {
    if (step_) step_->Remove(*this);
    if (system_) system_->RemoveSource(*this);
    step_ = nullptr;
    system_ = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Rewind();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        EngineLog::Warning(Describe("SetVolume") + ": NaN is not a volume; the volume stays " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) {
        EngineLog::Warning(Describe("SetPitch") + ": NaN is not a pitch; the pitch stays " + std::to_string(pitch_));
        return;
    }
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::Play() {
    if (!clip_) {
        EngineLog::Warning(Describe("Play") + ": the source has no clip; nothing plays");
        return;
    }
    if (!IsActiveAndEnabled() || !system_) {
        EngineLog::Warning(Describe("Play") + ": the source is disabled or its object is inactive; nothing plays");
        return;
    }
    // Resuming keeps playbackId_, so a mixer can go on from its own read position. A source that
    // is already playing and not paused falls through and starts over.
    if (paused_) {
        paused_ = false;
        return;
    }
    // With pitch -1 a 2 second clip starts at 2.0 and runs down to 0.
    Begin(pitch_ < 0.0f ? ClipLength() : 0.0);
}

void AudioSource::Stop() { Rewind(); }

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float seconds) {
    if (!clip_) {
        EngineLog::Warning(Describe("SetTime") + ": the source has no clip; the time stays 0");
        return;
    }
    if (std::isnan(seconds)) {
        EngineLog::Warning(Describe("SetTime") + ": NaN is not a time; the time stays " + std::to_string(time_));
        return;
    }
    time_ = std::clamp(static_cast<double>(seconds), 0.0, ClipLength());
    // A paused source gets a new id too, since playing_ stays true during a pause.
    if (playing_ && system_) playbackId_ = system_->NextPlaybackId();
}

AudioVoice AudioSource::Voice() const {
    AudioVoice voice;
    voice.clip = clip_;
    voice.playbackId = playbackId_;
    voice.time = time_;
    voice.volume = mute ? 0.0f : volume_;
    voice.pitch = pitch_;
    voice.loop = loop;
    voice.priority = priority;
    voice.spatialBlend = spatialBlend;
    voice.position = GetTransform().Position();
    voice.minDistance = minDistance;
    voice.maxDistance = maxDistance;
    voice.rolloffMode = rolloffMode;
    return voice;
}

void AudioSource::Advance(float deltaTime) {
    if (!IsPlaying() || !clip_ || (system_ && system_->Paused())) return;
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative times.
    if (!(deltaTime >= 0.0f)) {
        EngineLog::Warning(Describe("Advance") + ": the frame time " + std::to_string(deltaTime) + " is not a duration; ignored");
        return;
    }
    const double length = ClipLength();
    // Example for a looping 2 second clip at 0.5 with pitch -1 and a 1 second frame: the time
    // becomes -0.5, floor(-0.25) is -1, and the wrap gives 1.5.
    time_ += static_cast<double>(deltaTime) * pitch_;
    if (loop) {
        // Wrap into [0, length), backwards too; rounding may land on length itself.
        time_ = length > 0.0 ? time_ - std::floor(time_ / length) * length : 0.0;
        if (time_ >= length) time_ = 0.0;
        return;
    }
    // The end depends on the direction of play: backwards it is 0, otherwise the clip's length.
    const bool ended = pitch_ < 0.0f ? time_ <= 0.0 : time_ >= length;
    if (ended) Rewind();
}

void AudioSource::Begin(double time) {
    time_ = time;
    playing_ = true;
    paused_ = false;
    playbackId_ = system_->NextPlaybackId();
}

void AudioSource::Rewind() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

// Seconds, for example 88200 samples at 44100 Hz give 2.0; without a clip 0. The casts keep the
// division from being done in integers.
double AudioSource::ClipLength() const {
    return clip_ ? static_cast<double>(clip_->Samples()) / static_cast<double>(clip_->Frequency()) : 0.0;
}

std::string AudioSource::Describe(const char* operation) const {
    return std::string("AudioSource.") + operation + " on '" + GetGameObject().Name() + "'";
}

}  // namespace platform
