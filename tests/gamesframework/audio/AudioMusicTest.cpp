/*
 * Follows the volume of the music source frame by frame while the manager changes, raises, lowers
 * or stops the music. Most tests begin with StartA, which leaves A at a steady 0.5; a manager call
 * then begins a fade, and Trace steps the engine and records what the source shows. Fades outlive
 * the call that starts them, so tests that loop over cases stop the music and clear the clip
 * before they call StartA again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioTest.h"
#include "platform/audio/AudioListener.h"

namespace gamesframework::testing::audio {
namespace {

// State of the music source after one step. The clip reads "stopped" when the source does not
// play, which tells a stopped source from one that plays at volume 0.
struct Frame {
    std::string clip;
    float volume;
};

class AudioMusic : public AudioTest {
protected:
    // A playing at the default volume 0.5, its change complete.
    void StartA() {
        manager->RegisterAudioDataCollectionBgm(a, 0.5f, 1.0f);
        manager->PlayBackgroundMusic();
        // The wait can compare the volume exactly because a finished change assigns its target
        // instead of halting near it.
        ASSERT_TRUE(StepUntil([this] { return Music().Clip() == a && Music().Volume() == 0.5f; }));
    }
    // The music after each of the frames; before the frame i, during(i) runs.
    std::vector<Frame> Trace(int frames, const std::function<void(int)>& during = {}) {
        std::vector<Frame> trace;
        for (int i = 0; i < frames; ++i) {
            if (during) during(i);
            Step();
            trace.push_back({Music().IsPlaying() ? ClipName(&Music()) : "stopped", Music().Volume()});
        }
        return trace;
    }
    // The music's volume is set from outside; a fade that still runs would move it.
    void ExpectNoFadeRuns() {
        // 0.3 is none of the values the fades here end at (0 and 1), so a fade that was still
        // alive would have to move it within five frames.
        Music().SetVolume(0.3f);
        Step(5);
        EXPECT_EQ(Music().Volume(), 0.3f) << "a fade still runs";
    }

    std::shared_ptr<platform::AudioClip> a = Clip("A");
    std::shared_ptr<platform::AudioClip> b = Clip("B");
};

TEST_F(AudioMusic, AChangeFadesTheOldMusicOutAndTheNewOneInByStepsOfThreeHundredthsPerFrame) {
    // 16 frames down from 0.5 to 0.02; B starts in the frame that finds A at 0.03 or below and rises
    // to 0.51 in 17 frames; the next frame sets the target exactly.
    std::vector<Frame> expected;
    // A's last value is 0.5 - 16 * 0.03 = 0.02, the first at or below 0.03; the one before it is
    // 0.05.
    for (int k = 1; k <= 16; ++k) expected.push_back({"A", 0.5f - 0.03f * static_cast<float>(k)});
    for (int k = 1; k <= 17; ++k) expected.push_back({"B", 0.03f * static_cast<float>(k)});
    for (int k = 0; k < 5; ++k) expected.push_back({"B", 0.5f});

    struct Case {
        const char* name;
        int againAt;  // the frame before which PlayBackgroundMusic(B) is called again; -1: never
    };
    // Frame 5 lies within A's 16 frames, and frame 20 is the fifth of B's rise, which covers
    // frames 16 to 32. A repeated request must neither restart the change nor alter its pace, so
    // all cases share one expected trace.
    for (const Case& c : {Case{"once", -1}, Case{"again during the fade-out", 5}, Case{"again during the fade-in", 20}}) {
        SCOPED_TRACE(c.name);
        // The case before left B playing at 0.5; without a stop and an empty clip the next one
        // would not begin from the same state.
        manager->StopBackgroundMusic();
        Music().SetClip(nullptr);
        StartA();
        manager->PlayBackgroundMusic(b);
        EXPECT_EQ(manager->BackgroundMusicState(), AudioManager::BgmState::FadeOut);
        const std::vector<Frame> trace = Trace(static_cast<int>(expected.size()), [&](int frame) {
            if (frame == c.againAt) manager->PlayBackgroundMusic(b);
        });
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(trace[i].clip, expected[i].clip) << "frame " << i;
            EXPECT_NEAR(trace[i].volume, expected[i].volume, 1e-4f) << "frame " << i;
        }
        // The loop allows for rounding in the repeated steps, but the last value must match
        // exactly since the target itself is assigned.
        EXPECT_EQ(trace.back().volume, 0.5f);
        EXPECT_TRUE(Music().loop);
    }
}

TEST_F(AudioMusic, TheSameMusicGoesOnAtFullVolumeAndRestartsWithAFadeInAtVolumeZero) {
    StartA();
    const float before = Music().Time();
    manager->PlayBackgroundMusic(a);
    Step();
    EXPECT_EQ(Music().Volume(), 0.5f);
    EXPECT_GT(Music().Time(), before) << "not restarted";

    // Volume 0 is what makes a request for the same clip count as a new start. The restart takes
    // place within the call, so Time() is 0 before any step.
    Music().SetVolume(0.0f);
    manager->PlayBackgroundMusic(a);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Time(), 0.0f) << "restarted";
    const std::vector<Frame> trace = Trace(60);
    // Two steps of 0.01 are done by the first recorded frame: it reads 0.02, and frame 9 reads
    // 0.11. At that pace 0.5 is reached at frame 48, well within the 60.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(trace[i].volume, 0.01f * static_cast<float>(i + 2), 1e-4f) << "frame " << i;
    EXPECT_NEAR(trace.back().volume, 0.5f, 0.01f);
    EXPECT_EQ(trace.back().clip, "A");
}

TEST_F(AudioMusic, FadesAimingPastTheVolumeRangeEndAtItsLimit) {
    struct Case {
        const char* name;
        std::function<void(AudioManager&)> fade;
        float end;
    };
    // The source keeps its volume between 0 and 1, so a fade that waited to see 1.5 or -0.5 would
    // never finish.
    const std::vector<Case> cases{
        {"a change to a volume above the maximum",
         [this](AudioManager& m) {
             m.SetBackgroundVolume(1.5f);
             m.PlayBackgroundMusic(b);
         },
         1.0f},
        {"a fade-in above the maximum", [](AudioManager& m) { m.IncreaseBackgroundVolumeWithFade(1.5f); }, 1.0f},
        {"a fade-out below zero", [](AudioManager& m) { m.DecreaseBackgroundVolumeWithFade(-0.5f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->StopBackgroundMusic();
        manager->SetBackgroundVolume(0.5f);
        Music().SetClip(nullptr);
        StartA();
        c.fade(*manager);
        ASSERT_TRUE(StepUntil([&] { return Music().Volume() == c.end; }, 200));
        // One more frame lets the fade notice the limit and end before the check that nothing
        // moves the volume.
        Step();
        ExpectNoFadeRuns();
    }
}

TEST_F(AudioMusic, AFadedStopLowersTheVolumeByHundredthsThenStopsAndCanSilenceTheListener) {
    StartA();
    auto* listener = manager->GetComponent<platform::AudioListener>();
    ASSERT_NE(listener, nullptr) << "the template carries the listener";
    manager->StopBackgroundWithFade(true);
    // The state is Idle at once although the volume still falls for many frames, so it does not
    // tell whether a faded stop is running.
    EXPECT_EQ(manager->BackgroundMusicState(), AudioManager::BgmState::Idle);
    const std::vector<Frame> trace = Trace(60);
    // One step is already taken before the first recorded frame, which reads 0.48. Zero follows at
    // frame 48, so the 60 frames also cover the stop and the listener being switched off.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(trace[i].volume, 0.49f - 0.01f * static_cast<float>(i + 1), 1e-4f) << "frame " << i;
    EXPECT_EQ(trace.back().clip, "stopped");
    EXPECT_EQ(trace.back().volume, 0.0f);
    EXPECT_FALSE(listener->Enabled());

    manager->IncreaseBackgroundVolumeWithFade(0.2f);
    EXPECT_TRUE(listener->Enabled()) << "a fade-in wakes the listener at once";
}

TEST_F(AudioMusic, StoppingTheMusicEndsAPendingChangeAndTheMusicPitchFollowsTheTable) {
    manager->PlayBackgroundMusic();
    Step();
    EXPECT_FALSE(manager->IsBackgroundMusicPlaying()) << "no current music";
    manager->PlayBackgroundMusic(nullptr);
    EXPECT_TRUE(Logs().Logged(logger::Level::Warning, "no clip given"));

    StartA();
    manager->PlayBackgroundMusic(b);
    // Three frames bring A from 0.5 to about 0.41, still in the fade-out. The volume then stays
    // put and the clip stays A, so the pending start of B is gone too.
    Step(3);
    manager->StopBackgroundMusic();
    EXPECT_FALSE(manager->IsBackgroundMusicPlaying());
    const float volume = Music().Volume();
    Step(3);
    EXPECT_EQ(Music().Volume(), volume);
    EXPECT_EQ(Music().Clip(), a);

    // Registering makes B the current music, which the call without a clip then plays; the last
    // argument is its pitch.
    manager->RegisterAudioDataCollectionBgm(b, 0.5f, 1.25f);
    manager->PlayBackgroundMusic();
    Step();
    EXPECT_EQ(Music().Clip(), b);
    EXPECT_EQ(Music().Pitch(), 1.25f);
}

}  // namespace
}  // namespace gamesframework::testing::audio
