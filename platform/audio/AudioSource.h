#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"
#include "platform/core/FrameStepped.h"

namespace platform {

class AudioSystem;
class SteppedList;

// Plays one clip at a time. Playback advances with the engine's unscaled frame time (times pitch)
// in the audio step after LateUpdate; a clip that is not looping stops at its end and rewinds.
// A source that is disabled or destroyed stops.
class AudioSource : public Component, public FrameStepped {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Giving another clip (or none) stops playback and rewinds; the same clip changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; NaN is refused with a log line
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to -3..3; NaN is refused with a log line

    bool loop = false;
    bool mute = false;  // silences only; playback still advances
    // Plays each time the source is enabled with a clip, the first time when its object wakes.
    bool playOnAwake = false;
    int priority = 128;         // for mixers with few voices: 0 most important, 256 least
    float spatialBlend = 0.0f;  // 0: 2D, 1: fully 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    // From the start (the clip's end when the pitch is negative), or on from the position where
    // Pause left it. Without a clip, or while the source is not active and enabled, nothing plays
    // (logged as a warning).
    void Play();
    void Stop();   // rewinds
    void Pause();  // keeps the position; Play or UnPause goes on from it
    void UnPause();

    // Started and neither paused nor ended.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    // Playback position in seconds within the clip.
    float Time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);  // clamped into the clip; refused without a clip or for NaN

    // What this source hands to the mixer, before the listener's volume.
    AudioVoice Voice() const;

    // The audio step: moves the position by deltaTime × pitch while playing, unless the listener
    // is paused.
    void Advance(float deltaTime) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin(double time);
    void Rewind();
    void Leave();
    double ClipLength() const;
    std::string Describe(const char* operation) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    double time_ = 0.0;  // double, so whole clips end on the frame their length says
    bool playing_ = false;
    bool paused_ = false;
    uint64_t playbackId_ = 0;
    // Set while enabled.
    SteppedList* step_ = nullptr;
    AudioSystem* system_ = nullptr;
};

}  // namespace platform
