/*
 * Checks what the audio system hands to its mixer on each engine step. A recording mixer is
 * installed in place of the default one and copies the frames it gets; the tests change the source
 * or the listener, step the engine and compare the last frame. Volume and pause of the listener
 * are static calls that act on the current engine's audio state, so a restart must reset them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioMixer.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

// Keeps a copy of every frame it is handed.
class RecordingMixer : public AudioMixer {
public:
    struct Frame {
        float deltaTime;
        glm::vec3 listenerPosition;
        std::vector<AudioVoice> voices;
    };
    // Voices are copied out of the frame, so a test can still compare them after later steps.
    void Mix(const AudioFrame& frame) override {
        frames.push_back({frame.deltaTime, frame.listenerPosition, {frame.voices.begin(), frame.voices.end()}});
    }
    // Needs a step first: back() on an empty vector is undefined.
    const std::vector<AudioVoice>& LastVoices() const { return frames.back().voices; }

    std::vector<Frame> frames;
};

// A listener at (0, 0, -1) and a playing 3D source at (3, 0, 0) with a one-second clip.
class AudioMixerTest : public EngineTest {
protected:
    // The clip is set before Play, because a source without one refuses to start. Playback begins
    // here, so the first step of a test already advances it.
    AudioMixerTest() {
        AudioSystem::Current().SetMixer(mixer);
        GameObject& ears = GameObject::Create("ears");
        ears.GetTransform().SetPosition({0, 0, -1});
        listener = &ears.AddComponent<AudioListener>();
        GameObject& speaker = GameObject::Create("speaker");
        speaker.GetTransform().SetPosition({3, 0, 0});
        source = &speaker.AddComponent<AudioSource>();
        source->SetClip(clip);
        source->SetVolume(0.5f);
        source->SetPitch(1.5f);
        source->loop = true;
        source->spatialBlend = 1.0f;
        source->minDistance = 5.0f;
        source->maxDistance = 20.0f;
        source->rolloffMode = AudioRolloffMode::Linear;
        source->Play();
    }

    std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();
    // 100 samples at 100 Hz in two channels make one second.
    std::shared_ptr<AudioClip> clip = AudioClip::Create("hum", 100, 2, 100);
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioMixerTest, HandsEachFrameThePlayingVoicesAsTheyStandAfterTheAudioStep) {
    // Has a clip but is never played, so it must not turn up among the voices.
    GameObject::Create("idle").AddComponent<AudioSource>().SetClip(clip);
    AudioListener::SetVolume(0.5f);
    engine().Step(0.1f);

    ASSERT_EQ(mixer->frames.size(), 1u);
    EXPECT_FLOAT_EQ(mixer->frames[0].deltaTime, 0.1f);
    EXPECT_EQ(mixer->frames[0].listenerPosition, glm::vec3(0, 0, -1));
    ASSERT_EQ(mixer->LastVoices().size(), 1u) << "only the playing source";
    const AudioVoice& voice = mixer->LastVoices()[0];
    EXPECT_EQ(voice.clip, clip);
    // The voice shows the position after the step: 0.1 s at pitch 1.5 is 0.15 s.
    EXPECT_NEAR(voice.time, 0.15, 1e-6);
    EXPECT_FLOAT_EQ(voice.volume, 0.25f) << "the source's volume times the listener's";
    EXPECT_FLOAT_EQ(voice.pitch, 1.5f);
    EXPECT_TRUE(voice.loop);
    EXPECT_EQ(voice.spatialBlend, 1.0f);
    EXPECT_EQ(voice.position, glm::vec3(3, 0, 0));
    EXPECT_EQ(voice.minDistance, 5.0f);
    EXPECT_EQ(voice.maxDistance, 20.0f);
    EXPECT_EQ(voice.rolloffMode, AudioRolloffMode::Linear);

    source->Pause();
    Step();
    EXPECT_TRUE(mixer->LastVoices().empty()) << "a paused source is not heard";
}

// A muted voice is still handed over, with volume 0, and its position moves on. That differs from
// a paused source, which leaves the list.
TEST_F(AudioMixerTest, MuteSilencesTheVoiceWhilePlaybackGoesOn) {
    source->mute = true;
    engine().Step(0.1f);
    ASSERT_EQ(mixer->LastVoices().size(), 1u);
    EXPECT_EQ(mixer->LastVoices()[0].volume, 0.0f);
    EXPECT_NEAR(source->Time(), 0.15f, 1e-6f);
}

TEST_F(AudioMixerTest, TheMostRecentlyEnabledListenerHearsAndNoneMeansSilence) {
    GameObject& other = GameObject::Create("other ears");
    other.GetTransform().SetPosition({9, 9, 9});
    // Enabled after the fixture's listener, so it takes over; once it is disabled, the earlier one
    // is heard again.
    auto& second = other.AddComponent<AudioListener>();
    Step();
    EXPECT_EQ(mixer->frames.back().listenerPosition, glm::vec3(9, 9, 9));
    second.SetEnabled(false);
    Step();
    EXPECT_EQ(mixer->frames.back().listenerPosition, glm::vec3(0, 0, -1));

    // The second listener is still disabled, so with this one gone none is left.
    Object::DestroyImmediate(&listener->GetGameObject());
    engine().Step(0.1f);
    EXPECT_TRUE(mixer->LastVoices().empty());
    EXPECT_EQ(AudioSystem::Current().ActiveListener(), nullptr);
    EXPECT_TRUE(source->IsPlaying()) << "sources play on unheard";
}

// Unlike a pause of the source itself, this leaves IsPlaying true. The held step adds nothing:
// 0.15 s before and during the pause, then 0.3 s after one more step.
TEST_F(AudioMixerTest, TheListenerPauseHoldsEverySource) {
    engine().Step(0.1f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::Pause());
    engine().Step(0.1f);
    EXPECT_TRUE(mixer->LastVoices().empty());
    EXPECT_NEAR(source->Time(), 0.15f, 1e-6f);
    EXPECT_TRUE(source->IsPlaying());
    AudioListener::SetPause(false);
    engine().Step(0.1f);
    EXPECT_NEAR(source->Time(), 0.3f, 1e-6f);
}

// The id stays the same from step to step and changes on a restart or a seek, so a mixer can tell
// a jump from ordinary progress.
TEST_F(AudioMixerTest, EveryStartOrSeekIsANewPlayback) {
    Step();
    const uint64_t first = mixer->LastVoices()[0].playbackId;
    Step();
    EXPECT_EQ(mixer->LastVoices()[0].playbackId, first);
    source->Play();
    Step();
    const uint64_t restarted = mixer->LastVoices()[0].playbackId;
    EXPECT_NE(restarted, first);
    source->SetTime(0.5f);
    Step();
    EXPECT_NE(mixer->LastVoices()[0].playbackId, restarted);
}

TEST_F(AudioMixerTest, TheListenerVolumeIsClampedAndRefusesNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases share one volume and depend on their order: NaN leaves the old value, which is the
    // 1 that 3.0 was clamped to just before.
    const struct {
        float value;
        float expected;
    } cases[] = {{0.4f, 0.4f}, {-2.0f, 0.0f}, {3.0f, 1.0f}, {nan, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        AudioListener::SetVolume(c.value);
        EXPECT_EQ(AudioListener::Volume(), c.expected);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioListener.SetVolume: NaN is not a volume; the volume stays 1"));
}

TEST_F(AudioMixerTest, EachEngineStartsWithFreshAudioState) {
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPause(true);
    RestartEngine();
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(AudioListener::Pause());
    // The restarted engine has the silent default mixer, not the recording one set in the fixture.
    EXPECT_NE(dynamic_cast<NullAudioMixer*>(&AudioSystem::Current().Mixer()), nullptr);
    const size_t framesBefore = mixer->frames.size();
    Step();
    EXPECT_EQ(mixer->frames.size(), framesBefore) << "the old engine's mixer is let go";
    // A count of 1 means that the fixture's own pointer is the last one.
    EXPECT_EQ(mixer.use_count(), 1);
}

}  // namespace
}  // namespace platform::testing
