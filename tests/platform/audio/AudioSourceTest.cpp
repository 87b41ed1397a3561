/*
 * Drives an audio source through its controls and checks its position and state as the engine
 * steps. The fixture's clip lasts one second and the usual step is 0.1 s, so lengths can be
 * counted in frames: a full play at pitch 1 takes ten. Many tests run several cases on the same
 * source and rely on a finished or stopped source being back at 0. The last test destroys sources
 * while the audio step is running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/FrameStepped.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

constexpr float kFrame = 0.1f;

// A source on an active object with a one-second clip (ten frames at 10 Hz), stepped at 0.1 s.
class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() { source.SetClip(clip); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine().Step(kFrame);
    }
    // Returns the steps still needed from now, or 0 if the source is already stopped. The limit
    // keeps a source that never ends from hanging the test.
    int FramesUntilStopped(int limit = 100) {
        int frames = 0;
        for (; source.IsPlaying() && frames < limit; ++frames) engine().Step(kFrame);
        return frames;
    }

    // Declaration order matters: the source is added to the object made just before it. The two
    // references own nothing.
    std::shared_ptr<AudioClip> clip = AudioClip::Create("beep", 10, 1, 10);
    GameObject& object = GameObject::Create("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitchInUnscaledTime) {
    // Frames are the clip length over step times pitch: 1 / (0.1 x 2) = 5, and 1 / (0.1 x 0.5) =
    // 20. At pitch -1 playback starts at 1.0 s, so four frames lead to 0.6 s.
    const struct {
        float pitch;
        float timeScale;
        float timeAfterFourFrames;
        int frames;
    } cases[] = {
        {1.0f, 1.0f, 0.4f, 10},  {2.0f, 1.0f, 0.8f, 5},
        {0.5f, 1.0f, 0.2f, 20},  {1.0f, 0.0f, 0.4f, 10},  // a paused game's time scale does not hold sounds
        {-1.0f, 1.0f, 0.6f, 10},                          // backwards from the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        // The clock keeps its scale between cases, so it is set again for each.
        engine().Clock().timeScale = c.timeScale;
        source.SetPitch(c.pitch);
        source.Play();
        ASSERT_TRUE(source.IsPlaying());
        Frames(4);
        EXPECT_NEAR(source.Time(), c.timeAfterFourFrames, 1e-5f);
        // The four frames already stepped count towards the total.
        EXPECT_EQ(4 + FramesUntilStopped(), c.frames);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.Time(), 0.0f) << "rewound at the end";
    }
}

TEST_F(AudioSourceTest, EndsOnTheLastFrameOfAClipAtSixtyFramesASecond) {
    source.Play();
    // Sixty steps cover the one-second clip. The end must fall on the 60th, without rounding in
    // the summed step times pushing it to a 61st.
    Step(59);
    EXPECT_TRUE(source.IsPlaying());
    Step();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAroundItsEnds) {
    source.loop = true;
    for (const float pitch : {1.0f, -1.0f}) {
        SCOPED_TRACE(pitch);
        source.SetPitch(pitch);
        // The second pass begins on a source that is still looping, so it counts on Play starting
        // over, from the end for a negative pitch.
        source.Play();
        // Four steps of 0.3 s make 1.2 s: forwards that wraps to 0.2, backwards 1.0 - 1.2 = -0.2
        // wraps to 0.8.
        for (int i = 0; i < 4; ++i) engine().Step(0.3f);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.Time(), pitch > 0 ? 0.2f : 0.8f, 1e-5f);
    }
}

// On a paused source Play resumes instead of restarting: 3 frames before the pause and 7 after it
// make the full 10, and the 5 held frames do not count.
TEST_F(AudioSourceTest, PauseHoldsThePositionUntilPlayOrUnPause) {
    for (const bool byPlay : {true, false}) {
        SCOPED_TRACE(byPlay ? "Play" : "UnPause");
        source.Play();
        Frames(3);
        source.Pause();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(source.IsPaused());
        Frames(5);
        EXPECT_NEAR(source.Time(), 0.3f, 1e-5f);
        byPlay ? source.Play() : source.UnPause();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_FALSE(source.IsPaused());
        EXPECT_EQ(3 + FramesUntilStopped(), 10);
    }
}

TEST_F(AudioSourceTest, PlayRestartsAndStopRewinds) {
    source.Play();
    Frames(4);
    // Play on a source that is already playing starts it over, so ten more frames follow and not
    // six.
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(FramesUntilStopped(), 10);

    source.Play();
    Frames(4);
    source.Stop();
    // One more step shows that a stopped source does not move.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Pause();
    EXPECT_FALSE(source.IsPaused()) << "a stopped source has nothing to pause";
}

TEST_F(AudioSourceTest, SetTimeSeeksWithinTheClip) {
    source.Play();
    source.SetTime(0.75f);
    // 0.25 s remain, which takes three steps of 0.1 s.
    EXPECT_EQ(FramesUntilStopped(), 3);
    // The source has stopped by now, and seeking still works on it. Times are clamped to 0 and the
    // clip length of 1 s, and NaN keeps the 0 set before it.
    source.SetTime(5.0f);
    EXPECT_EQ(source.Time(), 1.0f);
    source.SetTime(-1.0f);
    EXPECT_EQ(source.Time(), 0.0f);
    source.SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.SetTime on 'speaker': NaN is not a time"));
}

TEST_F(AudioSourceTest, DisablingStopsAndRewinds) {
    // Disabling the component and deactivating its object must have the same effect, so both go
    // through one table.
    const struct {
        const char* name;
        std::function<void(bool)> setEnabled;
    } cases[] = {
        {"component", [&](bool on) { source.SetEnabled(on); }},
        {"object", [&](bool on) { object.SetActive(on); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source.Play();
        Frames(3);
        c.setEnabled(false);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.Time(), 0.0f);
        Frames(2);
        c.setEnabled(true);
        EXPECT_FALSE(source.IsPlaying()) << "re-enabling does not play without playOnAwake";
        source.Play();
        // Ten frames, not seven: the three played before disabling are forgotten.
        EXPECT_EQ(FramesUntilStopped(), 10);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceWakesOrIsEnabledAgain) {
    GameObject& asleep = GameObject::Create("jingle");
    // The object is inactive before the component is added, so the source does not wake until the
    // clip and playOnAwake are set.
    asleep.SetActive(false);
    auto& jingle = asleep.AddComponent<AudioSource>();
    jingle.SetClip(clip);
    jingle.playOnAwake = true;
    asleep.SetActive(true);
    EXPECT_TRUE(jingle.IsPlaying());
    // The flag acts on a later enable as well, not just on the first waking.
    jingle.SetEnabled(false);
    jingle.SetEnabled(true);
    EXPECT_TRUE(jingle.IsPlaying());

    // Without a clip it stays quiet, without a warning.
    GameObject& empty = GameObject::Create("empty");
    empty.SetActive(false);
    empty.AddComponent<AudioSource>().playOnAwake = true;
    empty.SetActive(true);
    EXPECT_FALSE(empty.GetComponent<AudioSource>()->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AudioSourceTest, RefusesToPlayWithoutAClipOrWhileDisabled) {
    // The clip is still set here, so the disabled state is the cause of the first refusal; the
    // second then has an enabled source without a clip.
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.Play on 'speaker': the source is disabled or its object is inactive"));

    source.SetEnabled(true);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.Play on 'speaker': the source has no clip; nothing plays"));
}

TEST_F(AudioSourceTest, AnotherClipStopsPlaybackAndTheSameOneDoesNot) {
    source.Play();
    Frames(3);
    // Setting the clip it already has must not interrupt playback.
    source.SetClip(clip);
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(AudioClip::Create("other", 10, 1, 10));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(source.Clip()->Name(), "other");
}

TEST_F(AudioSourceTest, ClampsVolumeAndPitchAndRefusesNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Setter and getter are member pointers, so one table covers both properties: volume is held
    // to 0..1 and pitch to -3..3.
    const struct {
        void (AudioSource::*set)(float);
        float (AudioSource::*get)() const;
        float value;
        float expected;
    } cases[] = {
        {&AudioSource::SetVolume, &AudioSource::Volume, 0.25f, 0.25f}, {&AudioSource::SetVolume, &AudioSource::Volume, -1.0f, 0.0f},
        {&AudioSource::SetVolume, &AudioSource::Volume, 2.0f, 1.0f},   {&AudioSource::SetVolume, &AudioSource::Volume, nan, 1.0f},
        {&AudioSource::SetPitch, &AudioSource::Pitch, 2.5f, 2.5f},     {&AudioSource::SetPitch, &AudioSource::Pitch, 7.0f, 3.0f},
        {&AudioSource::SetPitch, &AudioSource::Pitch, -7.0f, -3.0f},   {&AudioSource::SetPitch, &AudioSource::Pitch, nan, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new source per case, because NaN keeps the current value and the expected 1 is the
        // default.
        AudioSource& fresh = GameObject::Create("knob").AddComponent<AudioSource>();
        (fresh.*c.set)(c.value);
        EXPECT_EQ((fresh.*c.get)(), c.expected);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.SetVolume on 'knob': NaN is not a volume; the volume stays 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource.SetPitch on 'knob': NaN is not a pitch; the pitch stays 1"));
}

// Destroys objects at once from inside the audio step.
class Destroyer : public FrameStepped {
public:
    // Clears the list after use, so later steps do not destroy the same objects through stale
    // pointers.
    void Advance(float) override {
        for (GameObject* target : targets) Object::DestroyImmediate(target);
        targets.clear();
    }
    std::vector<GameObject*> targets;
};

TEST_F(AudioSourceTest, DestroyingSourcesDuringTheAudioStepIsSafe) {
    Destroyer destroyer;
    // Joins the step before the two sources made below, so it runs ahead of them.
    engine().AudioStep().Add(destroyer);
    auto playingSource = [&](const char* name) -> AudioSource& {
        auto& added = GameObject::Create(name).AddComponent<AudioSource>();
        added.SetClip(clip);
        added.Play();
        return added;
    };
    AudioSource& later = playingSource("later");
    AudioSource& witness = playingSource("witness");
    source.Play();
    // These references report null once their target is destroyed, while plain ones would dangle.
    const Ref<AudioSource> before(&source), after(&later);

    // One joined the step before the destroyer and was advanced already; one after it and must not be.
    destroyer.targets = {&later.GetGameObject(), &object};
    // The destruction happens in the first of these steps. The witness still reaches 0.3 s, so it
    // missed none of the three.
    Frames(3);
    EXPECT_EQ(before.Get(), nullptr);
    EXPECT_EQ(after.Get(), nullptr);
    EXPECT_NEAR(witness.Time(), 0.3f, 1e-5f) << "the step went on over the others";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The destroyer is a local that was added by reference, so it is taken out before its scope
    // ends.
    engine().AudioStep().Remove(destroyer);
}

}  // namespace
}  // namespace platform::testing
