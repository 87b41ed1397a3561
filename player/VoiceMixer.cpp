/*
 * Mix turns the frame's duration into a number of output samples, then adds each playable voice at
 * its own gains and clamps the sum. AddVoice resamples a clip and returns where it stopped; that
 * position is kept under the playback id, and StartPosition picks it up in the next call. A voice
 * left out of one frame loses its position. The returned samples are left and right in turn and
 * last until the next Mix.
 */
#include "player/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace player {
namespace {

// How loud a 3D sound is at that distance: full up to its minimum distance, then falling to its
// value at the maximum distance, where it stays.
float Rolloff(const platform::AudioVoice& voice, float distance) {
    // The floor keeps the divisions below away from zero, and farthest is never below nearest, as
    // std::clamp requires.
    const float nearest = std::max(voice.minDistance, 1e-4f);
    const float farthest = std::max(voice.maxDistance, nearest);
    const float clamped = std::clamp(distance, nearest, farthest);
    if (voice.rolloffMode == platform::AudioRolloffMode::Linear) {
        // From 1 to 11, a distance of 6 gives 0.5 and 11 or more gives 0.
        return farthest > nearest ? 1.0f - (clamped - nearest) / (farthest - nearest) : 1.0f;
    }
    // With a minimum of 2, a distance of 8 gives 0.25.
    return nearest / clamped;
}

// A mono clip gives its one channel to both sides.
float SampleAt(std::span<const float> data, int channels, size_t frame, int channel) {
    return data[frame * static_cast<size_t>(channels) + static_cast<size_t>(std::min(channel, channels - 1))];
}

}  // namespace

VoiceMixer::VoiceMixer(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate < 1) throw std::invalid_argument("VoiceMixer: the sample rate must be at least 1, not " + std::to_string(sampleRate));
}

std::span<const float> VoiceMixer::Mix(const platform::AudioFrame& frame) {
    const float seconds = std::isfinite(frame.deltaTime) ? std::clamp(frame.deltaTime, 0.0f, kMaxFrameSeconds) : 0.0f;
    // The fraction is carried over so sound keeps pace with time: 7 ms at 44100 Hz is about 308.7
    // samples, so 308 now and 309 next time.
    carry_ += static_cast<double>(seconds) * sampleRate_;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    const auto frames = static_cast<size_t>(whole);
    out_.assign(frames * kChannels, 0.0f);

    next_.clear();
    for (const platform::AudioVoice& voice : frame.voices) {
        if (!voice.clip || voice.clip->Samples() == 0 || !std::isfinite(voice.pitch) || voice.pitch <= 0.0f) continue;
        const Gains gains = VoiceGains(voice, frame);
        // One NaN gain would spoil the whole sum, and the clamp below would let it through.
        if (!std::isfinite(gains.left) || !std::isfinite(gains.right)) continue;
        next_.push_back({voice.playbackId, AddVoice(voice, StartPosition(voice), gains, frames)});
    }
    // StartPosition reads the old list while the new one fills, so they change places only after
    // the loop.
    std::swap(playbacks_, next_);

    for (float& sample : out_) sample = std::clamp(sample, -1.0f, 1.0f);
    return out_;
}

double VoiceMixer::StartPosition(const platform::AudioVoice& voice) const {
    for (const Playback& playback : playbacks_) {
        // A kept position wins over voice.time, so the sound runs on without a jump between
        // frames.
        if (playback.playbackId == voice.playbackId) return playback.position;
    }
    const double position = voice.time * voice.clip->Frequency();
    return std::isfinite(position) ? std::max(position, 0.0) : 0.0;
}

VoiceMixer::Gains VoiceMixer::VoiceGains(const platform::AudioVoice& voice, const platform::AudioFrame& frame) {
    float gain = std::max(voice.volume, 0.0f);
    float pan = 0.0f;  // -1 left .. 1 right
    const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        const glm::vec3 offset = voice.position - frame.listenerPosition;
        const float distance = glm::length(offset);
        const glm::vec3 right = frame.listenerRotation * glm::vec3(1.0f, 0.0f, 0.0f);
        // At the listener's own position there is no direction, so the pan stays in the middle.
        if (distance > 0.0f) pan = std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f) * blend;
        // Blends between flat and 3D loudness: a rolloff of 0.5 at blend 0.5 gives 0.75.
        gain *= 1.0f + (Rolloff(voice, distance) - 1.0f) * blend;
    }
    // Panning only lowers the far side: a pan of 0.25 gives left 0.75 and right 1 times the gain.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

double VoiceMixer::AddVoice(const platform::AudioVoice& voice, double position, Gains gains, size_t frames) {
    const platform::AudioClip& clip = *voice.clip;
    const std::span<const float> data = clip.Data();
    const int channels = clip.Channels();
    const auto length = static_cast<size_t>(clip.Samples());
    // Clip samples per output sample: a 24000 Hz clip at pitch 1 moves by 0.5 in a 48000 Hz mix.
    const double step = static_cast<double>(voice.pitch) * clip.Frequency() / sampleRate_;
    for (size_t i = 0; i < frames; ++i) {
        if (position >= static_cast<double>(length)) {
            if (!voice.loop) break;
            // Keeps the overshoot, so a loop of 100 samples goes on from 100.5 at 0.5. A voice
            // that does not loop stays past its end and adds nothing more.
            position = std::fmod(position, static_cast<double>(length));
        }
        const auto index = static_cast<size_t>(position);
        const auto t = static_cast<float>(position - static_cast<double>(index));
        size_t next = index + 1;
        // The last sample blends into the first one of a loop, or into itself, so the read stays
        // inside the clip.
        if (next >= length) next = voice.loop ? 0 : index;
        for (int channel = 0; channel < kChannels; ++channel) {
            const float a = SampleAt(data, channels, index, channel);
            const float b = SampleAt(data, channels, next, channel);
            out_[i * kChannels + static_cast<size_t>(channel)] += (a + (b - a) * t) * (channel == 0 ? gains.left : gains.right);
        }
        position += step;
    }
    return position;
}

}  // namespace player
