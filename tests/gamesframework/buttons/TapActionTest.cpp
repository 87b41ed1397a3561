/*
 * Follows one button press frame by frame: the click plays the sound and starts three scale
 * cycles, after which the effect runs and the button returns to idle. Expected scales come from a
 * separate calculation of the easing curve, and local counters record how often the effect ran.
 * Further tests disturb the sequence with extra clicks, odd durations, disabling or a throwing
 * listener, and check that the button takes clicks again. Instances have to be stepped once before
 * clicking, which Started does for most of the tests.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "buttons/ButtonTest.h"
#include "platform/ui/GraphicRaycaster.h"

namespace gamesframework::testing::buttons {
namespace {

// The eased value of one cycle at time t.
float Eased(float a, float b, float t, float d) {
    // Smoothstep over the fraction of the cycle that has passed; d must not be zero. From 1.0 to
    // 0.9 with t = 1 and d = 2.5 frames, s is 0.4, the weight 0.48 - 0.128 = 0.352 and the result
    // 0.9648.
    const float s = t / d;
    return a + (b - a) * (3.0f * s * s - 2.0f * s * s * s);
}

class ButtonsTapActionTest : public ButtonTest {
protected:
    // The scale a tap with the fixture's cycles and default scales shows `frames` frames after the
    // click: each cycle samples its frames from its own start value; the last sample stays.
    static float ExpectedScale(int frames) {
        struct Cycle {
            int frames;
            float from, to;
        };
        const Cycle cycles[] = {{kFirstCycleFrames, 1.0f, 0.9f}, {kSecondCycleFrames, 0.9f, 1.1f}, {kThirdCycleFrames, 1.1f, 1.0f}};
        for (const Cycle& cycle : cycles) {
            // The comparison is strict, so a boundary frame belongs to the next cycle at its time
            // zero: frame 3 leaves 0 frames for the second cycle and gives exactly 0.9.
            if (frames < cycle.frames) return Eased(cycle.from, cycle.to, frames * kDt, CycleOf(cycle.frames));
            frames -= cycle.frames;
        }
        // From frame 9 on, the scale rests on the third cycle's last sample, one frame into 1.5: s
        // = 2/3, weight 0.741, scale about 1.026.
        return Eased(1.1f, 1.0f, (kThirdCycleFrames - 1) * kDt, CycleOf(kThirdCycleFrames));
    }

    // A started button whose effect counts into `effects`.
    LockableButton& Started(int& effects) {
        // The listener keeps a reference to the counter, so the counter has to outlive every later
        // frame in which this button can run its effect.
        LockableButton& button = Make();
        button.OnUnlockPress.AddListener([&effects] { ++effects; });
        Step();
        return button;
    }
};

TEST_F(ButtonsTapActionTest, ClickPlaysAtOnceAnimatesAndRunsTheEffectOnTheFrameAfterTheThirdCycle) {
    int effects = 0;
    LockableButton& button = Started(effects);

    Click(button);
    EXPECT_EQ(Plays("confirm"), 1u);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    // Covers frames 1 to 9, which are all the animated ones; the effect must still be outstanding
    // on the last of them.
    for (int frame = 1; frame < kEffectFrame; ++frame) {
        Step();
        EXPECT_NEAR(Scale(button), ExpectedScale(frame), 1e-5f) << "frame " << frame;
        EXPECT_EQ(effects, 0) << "frame " << frame;
    }
    Step();
    EXPECT_EQ(effects, 1);
    // Not snapped to the last cycle's target.
    EXPECT_NEAR(Scale(button), ExpectedScale(kEffectFrame), 1e-5f);
    // The resting scale of about 1.026 is far enough from 1.0 to tell it from a snap to the
    // target.
    EXPECT_GT(std::abs(Scale(button) - 1.0f), 0.01f);
    EXPECT_EQ(Plays("confirm"), 1u);
}

TEST_F(ButtonsTapActionTest, TakesClicksAgainTwoFramesAfterTheEffect) {
    int effects = 0;
    LockableButton& button = Started(effects);
    Click(button);
    Step(kEffectFrame);
    ASSERT_EQ(effects, 1);

    // Clicks right after the effect and one frame later are both ignored. The one after 12 frames
    // in total is accepted, and puts the scale back from about 1.026 to 1.0.
    Click(button);
    Step();
    Click(button);
    EXPECT_EQ(Plays("confirm"), 1u);
    Step();
    Click(button);
    EXPECT_EQ(Plays("confirm"), 2u);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    Step(kEffectFrame);
    EXPECT_EQ(effects, 2);
}

// A twin clicked at the same time shows what an undisturbed sequence does.
TEST_F(ButtonsTapActionTest, ClicksDuringASequenceChangeNothing) {
    int effects = 0;
    int twinEffects = 0;
    LockableButton& button = Started(effects);
    LockableButton& twin = Started(twinEffects);
    // Separate ids keep the two buttons' plays apart in the shared log.
    button.SetSoundID("tapped");
    twin.SetSoundID("twin");

    Click(button);
    Click(twin);
    // The last click falls after 10 frames, still before the button is idle again; two frames more
    // and it would start a second sequence.
    for (int frame = 1; frame <= kEffectFrame + 1; ++frame) {
        Click(button);
        Step();
        ASSERT_FLOAT_EQ(Scale(button), Scale(twin)) << "frame " << frame;
        ASSERT_EQ(effects, twinEffects) << "frame " << frame;
    }
    EXPECT_EQ(Plays("tapped"), 1u);
    EXPECT_EQ(effects, 1);
}

TEST_F(ButtonsTapActionTest, EveryClickFirstSnapsToTheStartingScale) {
    RegisterButton<LockableButton>("Big", [](LockableButton& tap) { tap.StartingScale = 1.25f; });
    LockableButton& button = Make("Big");
    Step();

    // An arbitrary scale, neither the default nor the template's, shows that the click itself
    // writes StartingScale on all three axes.
    button.GetTransform().SetLocalScale(glm::vec3(0.3f));
    Click(button);
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(1.25f));
    Step(kEffectFrame + 2);
    // Makes sure the animation left another scale behind; otherwise the check after the second
    // click would prove nothing.
    ASSERT_NE(Scale(button), 1.25f);

    Click(button);
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(1.25f));
}

TEST_F(ButtonsTapActionTest, LongAndUnusableCycleDurationsStillEndTheSequence) {
    const float durations[] = {
        1.0f, 1.5f, 4.0f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (const float duration : durations) {
        SCOPED_TRACE(duration);
        const bool usable = std::isfinite(duration) && duration >= 0.0f;
        // The name also serves as the sound id. The recorded plays are not cleared between cases,
        // so a shared id would add up the counts of earlier durations.
        const std::string name = "Cycle" + std::to_string(duration);
        RegisterButton<LockableButton>(name, [duration](LockableButton& tap) { tap.AnimationSecondCycleDuration = duration; });
        int effects = 0;
        LockableButton& button = Make(name);
        button.OnUnlockPress.AddListener([&effects] { ++effects; });
        button.SetSoundID(name);
        Step();
        // Drops the engine log of earlier cases, so that the warning for -1 cannot satisfy the
        // check for NaN.
        log.Clear();

        Click(button);
        // Whole frames that fit into the second cycle. Unusable durations count as 0 and skip the
        // cast, which is undefined for NaN and infinity.
        const int cycleFrames = usable ? static_cast<int>(duration / kDt) : 0;
        Step(kFirstCycleFrames + cycleFrames - 1);
        EXPECT_EQ(effects, 0);
        // The exact frame is left open: the effect may come anywhere in these eight frames, two
        // for the third cycle and six of slack for rounding and the change between cycles.
        Step(kThirdCycleFrames + 6);
        EXPECT_EQ(effects, 1);
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "cycle duration"), !usable);
        Step(2);
        Click(button);
        EXPECT_EQ(Plays(name), 2u) << "the button is idle again";
        // The last click has started a sequence whose listener refers to this iteration's counter,
        // so the button must be gone before the counter goes out of scope.
        platform::Object::DestroyImmediate(&button.GetGameObject());
    }
}

TEST_F(ButtonsTapActionTest, RaycasterIsOffFromTheClickUntilTheEffectHasRun) {
    int effects = 0;
    LockableButton& button = Started(effects);
    auto& raycaster = platform::GameObject::Create("Canvas").AddComponent<platform::GraphicRaycaster>();
    button.SetUiRaycaster(&raycaster);

    Click(button);
    EXPECT_FALSE(raycaster.Enabled());
    Step(kEffectFrame);
    ASSERT_EQ(effects, 1);
    EXPECT_FALSE(raycaster.Enabled());
    // The raycaster comes back one frame after the effect, which is one frame before the button
    // accepts a click.
    Step();
    EXPECT_TRUE(raycaster.Enabled());
}

TEST_F(ButtonsTapActionTest, DisablingDuringASequenceReturnsTheButtonToIdle) {
    int effects = 0;
    LockableButton& button = Started(effects);
    auto& raycaster = platform::GameObject::Create("Canvas").AddComponent<platform::GraphicRaycaster>();
    button.SetUiRaycaster(&raycaster);
    Click(button);
    // Three frames end the first cycle, so the sequence is cut in the middle of the animation.
    Step(3);

    button.GetGameObject().SetActive(false);
    // Checked without a step: disabling has to release the raycaster at once, as a cut sequence
    // has no later frame to do it in.
    EXPECT_TRUE(raycaster.Enabled());
    button.GetGameObject().SetActive(true);
    Step(kEffectFrame);
    EXPECT_EQ(effects, 0) << "the cut sequence never resumes";

    Click(button);
    // The cut click and the new one both played a sound, but only the new one reaches its effect.
    EXPECT_EQ(Plays("confirm"), 2u);
    Step(kEffectFrame);
    EXPECT_EQ(effects, 1);
}

TEST_F(ButtonsTapActionTest, AFailingEffectIsLoggedAndTheButtonTakesClicksAgain) {
    int effects = 0;
    LockableButton& button = Started(effects);
    // Added after the counting listener; its exception text has to turn up in the logged error.
    button.OnUnlockPress.AddListener([] { throw std::runtime_error("no level"); });
    auto& raycaster = platform::GameObject::Create("Canvas").AddComponent<platform::GraphicRaycaster>();
    button.SetUiRaycaster(&raycaster);

    Click(button);
    Step(kEffectFrame);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the press effect failed: no level"));
    // On failure the raycaster is already on in the effect's own frame, and a click is taken one
    // frame later, each a frame sooner than after a successful effect.
    EXPECT_TRUE(raycaster.Enabled());
    Step();
    Click(button);
    EXPECT_EQ(Plays("confirm"), 2u);
}

TEST_F(ButtonsTapActionTest, AClickWhileDisabledIsIgnoredAndTheButtonStillWorksOnceEnabled) {
    int effects = 0;
    LockableButton& button = Started(effects);
    button.SetEnabled(false);
    Click(button);
    // A full sequence length passes, so a click that was merely postponed would show up as a play.
    Step(kEffectFrame);
    EXPECT_EQ(Plays("confirm"), 0u);
    button.SetEnabled(true);
    Click(button);
    Step(kEffectFrame);
    EXPECT_EQ(Plays("confirm"), 1u);
    EXPECT_EQ(effects, 1);
}

TEST_F(ButtonsTapActionTest, AddedTapActionsRunAtTheClickBeforeTheAnimation) {
    int effects = 0;
    LockableButton& button = Started(effects);
    int actions = 0;
    button.AddTapActionToButton([&actions] { ++actions; });

    Click(button);
    // No frame has run yet, so the action was called inside the click; the count stays 1 once the
    // effect has run too.
    EXPECT_EQ(actions, 1);
    Step(kEffectFrame);
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(actions, 1);
}

TEST_F(ButtonsTapActionTest, ATemplateWithoutButtonIsReportedAndDoesNotCrash) {
    // The template sets its button pointer before this function runs, so the null stays in the
    // finished instance.
    RegisterButton<LockableButton>("Broken", [](LockableButton& tap) { tap._uiButton = nullptr; });
    LockableButton& button = Make("Broken");
    Step();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no _uiButton"));
    // Calls the handler directly, without going through a Button component.
    button.OnClick();
    EXPECT_EQ(Plays("confirm"), 1u) << "a direct OnClick still runs";
}

}  // namespace
}  // namespace gamesframework::testing::buttons
