/*
 * Checks small visual components one at a time: each test builds a minimal object, sets the
 * component's fields, steps the engine and reads the result from the transform, collider, device
 * profile, particle system or log. Several tests depend on when in a frame a component acts, so
 * they look at state both before and after a step. Where a component lacks something it needs, the
 * test expects a log entry that names the object. The image view tests share a fixture that can
 * build a view with or without a clip player.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "gamesframework/visuals/FullScreenWinFixer.h"
#include "gamesframework/visuals/ImageView.h"
#include "gamesframework/visuals/Spinner.h"
#include "gamesframework/visuals/SuccessParticles.h"
#include "gamesframework/visuals/UpdateColliderSize.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using VisualsSmallComponentsTest = platform::testing::EngineTest;

// Gives the size of the turn away from no rotation, without its axis or direction: turns of 120
// and -120 degrees both read as 120. The spinner test therefore also checks the z angle.
float TurnedDegrees(const platform::Transform& transform) { return glm::degrees(glm::angle(transform.LocalRotation())); }

TEST_F(VisualsSmallComponentsTest, ASpinnerTurnsByItsStepEachFrameWhateverTheFrameRate) {
    const struct {
        float dt;
        int frames;
    } rates[] = {{1.0f / 60.0f, 60}, {1.0f / 30.0f, 30}};
    // The step is 2 degrees per frame, not per second, so 60 frames give 120 degrees and 30 frames
    // give 60 in the same second.
    const float expectedDegrees[] = {120.0f, 60.0f};
    for (int r = 0; r < 2; ++r) {
        RestartEngine();
        platform::GameObject& object = platform::GameObject::Create("spinner");
        // A starting angle other than zero, so that the reset made when the spinner is enabled can
        // be seen.
        object.GetTransform().SetLocalEulerAngles({0, 0, 30});
        auto& spinner = object.AddComponent<Spinner>();
        // Set after the component was added, which is early enough because no frame has run yet.
        spinner._spin = {0, 0, 2};
        EXPECT_FLOAT_EQ(TurnedDegrees(object.GetTransform()), 0.0f) << "enabling starts from no rotation";
        for (int i = 0; i < rates[r].frames; ++i) engine().Step(rates[r].dt);
        EXPECT_NEAR(TurnedDegrees(object.GetTransform()), expectedDegrees[r], 1e-2f) << "one second at " << rates[r].frames << " fps";
        EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, expectedDegrees[r], 1e-2f) << "about the z axis";

        spinner.SetEnabled(false);
        EXPECT_FLOAT_EQ(TurnedDegrees(object.GetTransform()), 0.0f) << "disabling resets";
        // Turned by hand while the spinner is off, to give the next enabling something to undo.
        // Both resets happen inside SetEnabled, so no step is needed before reading the angle.
        object.GetTransform().SetLocalEulerAngles({0, 0, 45});
        spinner.SetEnabled(true);
        EXPECT_FLOAT_EQ(TurnedDegrees(object.GetTransform()), 0.0f) << "enabling resets";
        engine().Step(rates[r].dt);
        EXPECT_NEAR(TurnedDegrees(object.GetTransform()), 2.0f, 1e-3f);
    }
}

// Gives its rectangle a new size in the first Update, after the Start of the other components.
class ResizeOnce : public platform::Component {
public:
    void Update() override {
        // Without this flag the second frame would set 300 x 120 again, and the later change to 10
        // x 10 could not show whether the collider is fitted again.
        if (done_) return;
        GetGameObject().GetRectTransform()->SetSizeDelta({300, 120});
        done_ = true;
    }

private:
    bool done_ = false;
};

TEST_F(VisualsSmallComponentsTest, UpdateColliderSizeFitsTheBoxToTheRectangleAtTheEndOfTheFirstFrame) {
    platform::GameObject& canvas = platform::GameObject::Create("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::GameObject& object = canvas.AddChild("button");
    platform::RectTransform& rect = object.AddRectTransform();
    // The anchored position is expected back as the box's offset.
    rect.SetAnchoredPosition({40, -20});
    auto& box = object.AddComponent<platform::BoxCollider2D>();
    object.AddComponent<ResizeOnce>();
    object.AddComponent<UpdateColliderSize>();

    // ResizeOnce changes the rectangle during this frame's Update, so a fit made earlier, at Start
    // for example, would miss the 300 x 120.
    Step();
    EXPECT_EQ(box.size, glm::vec2(300, 120)) << "the size the frame ended with";
    EXPECT_EQ(box.offset, glm::vec2(40, -20));

    rect.SetSizeDelta({10, 10});
    Step();
    EXPECT_EQ(box.size, glm::vec2(300, 120)) << "fitted once only";
}

TEST_F(VisualsSmallComponentsTest, UpdateColliderSizeWithoutABoxOrRectangleSaysSo) {
    // Each object lacks just one of the two things the component needs: this one has a box but no
    // rectangle, the next a rectangle but no box.
    platform::GameObject& plain = platform::GameObject::Create("plain");
    plain.AddComponent<platform::BoxCollider2D>();
    plain.AddComponent<UpdateColliderSize>();
    platform::GameObject& rectOnly = platform::GameObject::Create("rectOnly");
    rectOnly.AddRectTransform();
    rectOnly.AddComponent<UpdateColliderSize>();
    Step();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "UpdateColliderSize: 'plain' has no rectangle"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "UpdateColliderSize: 'rectOnly' has no 2D box collider"));
}

TEST_F(VisualsSmallComponentsTest, FullScreenWinFixerKeepsTheDisplayAtTheScreenSizeWhileFullScreen) {
    // A reference to the engine's own profile, so values written here reach the component and its
    // changes can be read back.
    platform::DeviceProfile& device = engine().Device();
    device.screenWidth = 1280;
    device.screenHeight = 720;
    device.displayWidth = 1920;
    device.displayHeight = 1080;
    engine().Quality().SetFullScreen(false);
    platform::GameObject::Create("fixer").AddComponent<FullScreenWinFixer>();
    Step();
    EXPECT_EQ(device.displayWidth, 1920) << "a window is left alone";

    engine().Quality().SetFullScreen(true);
    Step();
    EXPECT_EQ(device.displayWidth, 1280);
    EXPECT_EQ(device.displayHeight, 720);
    // Changing the display size must not drop the engine out of full screen.
    EXPECT_TRUE(engine().Quality().FullScreen());

    device.screenHeight = 800;  // checked every frame
    Step();
    EXPECT_EQ(device.displayWidth, 1280);
    EXPECT_EQ(device.displayHeight, 800);
}

TEST_F(VisualsSmallComponentsTest, SuccessParticlesPlaysItsSystemAndWithoutOneSaysSo) {
    platform::GameObject& object = platform::GameObject::Create("confetti");
    auto& system = object.AddComponent<platform::ParticleSystem>();
    // Turned off before the first frame, so that the system playing later can be put down to Play
    // alone.
    system.playOnAwake = false;
    // Five particles at time zero. Play starts the system at once, but the particles are counted
    // after the next frame.
    system.bursts = {{0.0f, 5}};
    auto& particles = object.AddComponent<SuccessParticles>();
    particles._particleSystem = &system;
    Step();
    EXPECT_FALSE(system.IsPlaying());
    particles.Play();
    EXPECT_TRUE(system.IsPlaying());
    Step();
    EXPECT_EQ(system.ParticleCount(), 5);

    auto& unset = platform::GameObject::Create("bare").AddComponent<SuccessParticles>();
    // Reports the unset field at once and returns, with no frame needed.
    unset.Play();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "SuccessParticles.Play: 'bare' has no particle system"));
}

// Builds the views for the tests below. No frame has to run before a view is used: its setup is
// done when AddComponent returns, as the check of the shortened name right after MakeView shows.
class VisualsImageViewTest : public platform::testing::EngineTest {
protected:
    // A 1-second clip that moves the object to x = 1 when it ends.
    static std::shared_ptr<platform::AnimationClip> Clip(const char* name) {
        auto clip = std::make_shared<platform::AnimationClip>(name, 1.0f);
        clip->SetCurve("", platform::AnimatedProperty::LocalPositionX, platform::AnimationCurve::Linear(0, 0, 1, 1));
        return clip;
    }

    // A view on an object copied from a prefab, with an image and, when asked, a clip player.
    ImageView& MakeView(bool withAnimation) {
        platform::GameObject& object = platform::GameObject::Create("Card(Clone)");
        object.AddRectTransform().SetSizeDelta({64, 48});
        object.AddComponent<platform::Image>();
        if (withAnimation) {
            animation = &object.AddComponent<platform::Animation>();
            animation->playAutomatically = false;
            // Registers the clips under the view's own constants, while the test looks for them by
            // literal name. Renaming a constant therefore fails the test, which protects clips
            // stored under those names.
            for (const char* name : {ImageView::_pressAnimation, ImageView::_releaseAnimation, ImageView::_popupAnimation})
                animation->AddClip(Clip(name), name);
        }
        // Added last, when the image and the optional player are already on the object.
        return object.AddComponent<ImageView>();
    }

    // Stays null when the view is built without a player. The game object owns the component.
    platform::Animation* animation = nullptr;
};

TEST_F(VisualsImageViewTest, AViewShowsItsPictureAndPlaysItsNamedAnimations) {
    ImageView& view = MakeView(true);
    EXPECT_EQ(view.GetGameObject().Name(), "Card");
    auto sprite = std::make_shared<platform::Sprite>("star");
    view.Init(sprite);
    EXPECT_EQ(view.GetComponent<platform::Image>()->sprite, sprite);
    EXPECT_EQ(view.GetSize(), glm::vec2(64, 48));

    const struct {
        void (ImageView::*call)();
        const char* clip;
    } plays[] = {
        {&ImageView::OnPress, "PressAnimation"}, {&ImageView::OnRelease, "ReleaseAnimation"}, {&ImageView::OnAppear, "PopUpAnimation"}};
    // The calls follow each other without a stop or a frame between them, so each must switch from
    // the clip before it, and no 1-second clip can run out before it is checked.
    for (const auto& play : plays) {
        (view.*play.call)();
        EXPECT_TRUE(animation->IsPlaying(play.clip)) << play.clip;
        EXPECT_EQ(animation->IsPlaying(), true);
    }
    view.StopAnimations();
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(VisualsImageViewTest, AViewWithoutAClipPlayerIgnoresTheAnimationCalls) {
    ImageView& view = MakeView(false);
    view.OnPress();
    view.OnRelease();
    view.OnAppear();
    view.StopAnimations();
    // The frame gives a late report the chance to appear before the log is counted. A missing
    // player is allowed, so it must stay silent, unlike the missing image below.
    Step();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0u);

    auto& bare = platform::GameObject::Create("bare").AddComponent<ImageView>();
    bare.Init(nullptr);
    // With no rectangle to measure, the size is zero.
    EXPECT_EQ(bare.GetSize(), glm::vec2(0.0f));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ImageView.Init: 'bare' has no image"));
}

}  // namespace
}  // namespace gamesframework
