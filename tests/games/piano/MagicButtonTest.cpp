/*
 * Drives on-screen pads with injected touches and checks which are held, what they sound and what
 * they report. The fixture builds a mode with three pads under an orthographic camera; the touch
 * tests turn world positions into screen touches, step the engine, then read the pads' state, the
 * sound starts counted by the mixer and the callbacks. A touch has to be injected before the step
 * that is meant to see it. The last test builds a separate key to check its collider sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PianoTestSupport.h"
#include "games/piano/CarouselController.h"
#include "games/piano/PlinkaroButton.h"
#include "games/piano/PlinkaroGameModeController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"

namespace games::piano::testing {
namespace {

using platform::TouchPhase;

// Three pads two world units wide side by side at x = -3, 0 and 3, in one mode.
class MagicButtonTest : public PianoTest {
protected:
    // The order matters: InstallAudio sets the audio pointer that Construct is given, and the mode
    // stays inactive until each pad has its camera, collider and sound, so none becomes active
    // half wired.
    MagicButtonTest() {
        InstallAudio({{"Kitten", 200}, {"Dog", 200}, {"Sheep", 200}});
        camera = &MakeCamera();
        platform::GameObject& mode = platform::GameObject::Create("Mode");
        mode.SetActive(false);
        modeController = &mode.AddComponent<PlinkaroGameModeController>();
        const char* sounds[] = {"Kitten", "Dog", "Sheep"};
        for (int i = 0; i < 3; ++i) {
            platform::GameObject& object = mode.AddChild(sounds[i]);
            // With a width of 2 the pads cover x from -4 to -2, -1 to 1 and 2 to 4, which leaves
            // gaps one unit wide.
            object.GetTransform().SetLocalPosition({3.0f * static_cast<float>(i - 1), 0.0f, 0.0f});
            auto& collider = object.AddComponent<platform::BoxCollider>();
            collider.size = {2.0f, 2.0f, 1.0f};
            // The cast gives both branches the type MagicButton&, so the middle pad can be of
            // another class than its neighbours.
            MagicButton& pad =
                i == 1 ? static_cast<MagicButton&>(object.AddComponent<PlinkaroButton>()) : object.AddComponent<MagicSpecialButton>();
            pad._camera = camera;
            pad._collider = &collider;
            pad._soundName = sounds[i];
            pad.Construct(*audio);
            pads.push_back(&pad);
            modeController->_buttons.emplace_back(&object);
        }
        mode.SetActive(true);
        modeController->ButtonClicked = [this] { ++modeClicks; };
        Step();
    }

    void Press(int finger, TouchPhase phase, glm::vec2 world) { Touch(finger, phase, Screen(*camera, world)); }
    std::vector<bool> Pressed() const {
        std::vector<bool> pressed;
        for (const MagicButton* pad : pads) pressed.push_back(pad->Clicked());
        return pressed;
    }

    platform::Camera* camera = nullptr;
    PlinkaroGameModeController* modeController = nullptr;
    std::vector<MagicButton*> pads;  // Kitten, Dog (a piano key), Sheep
    int modeClicks = 0;
};

TEST_F(MagicButtonTest, TwoFingersOnTwoPadsSoundBoth) {
    Press(0, TouchPhase::Began, {-3.2f, 0.5f});
    Press(1, TouchPhase::Began, {3.5f, -0.8f});
    Step(2);
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(voices->Starts("Kitten"), 1);
    EXPECT_EQ(voices->Starts("Sheep"), 1);
    EXPECT_EQ(modeClicks, 1) << "the mode tells of its first pad only";

    // Lifting the second finger frees only the pad under it. The mixer counts new playback ids, so
    // a held pad that sounded again would raise its count to 2.
    Press(1, TouchPhase::Ended, {3.5f, -0.8f});
    Step(2);
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(voices->Starts("Kitten"), 1) << "a held pad sounds once";
}

TEST_F(MagicButtonTest, AFingerSlidingAcrossPadsReleasesEachAndPressesTheNext) {
    std::vector<SongPitch> keys;
    // The cast holds because the fixture puts a PlinkaroButton at index 1. It sets no pitch there,
    // so the C expected below is the one the key has from the start.
    static_cast<PlinkaroButton*>(pads[1])->KeyPressed = [&](SongPitch pitch) { keys.push_back(pitch); };
    Press(0, TouchPhase::Began, {-3.0f, 0.0f});
    Step();
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false}));
    Press(0, TouchPhase::Moved, {-1.5f, 0.0f});  // between the pads
    Step();
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, false}));
    Press(0, TouchPhase::Moved, {0.5f, 0.0f});
    Step();
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, true, false}));
    Press(0, TouchPhase::Moved, {3.0f, 0.9f});
    Step();
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(voices->Starts("Kitten") + voices->Starts("Dog") + voices->Starts("Sheep"), 3);
    EXPECT_EQ(keys, std::vector<SongPitch>{SongPitch::C}) << "the key reports its pitch";
    Press(0, TouchPhase::Ended, {3.0f, 0.9f});
    Step(2);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, false}));
}

TEST_F(MagicButtonTest, WithoutTouchesAPressedPadStaysPressedOnlyWhileTheCarouselIsDragged) {
    platform::GameObject& object = platform::GameObject::Create("Carousel");
    object.SetActive(false);  // only its state is read here
    auto& carousel = object.AddComponent<CarouselController>();
    for (MagicButton* pad : pads) pad->_carouselController = &carousel;
    Press(0, TouchPhase::Began, {0.0f, 0.0f});
    Step();
    // The drag has to be on before the finger lifts, or the pad would be let go in the steps
    // without a touch.
    carousel.SetCurrentState(CarouselController::DragState::DraggingCarousel);
    Press(0, TouchPhase::Ended, {0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(pads[1]->Clicked());
    carousel.SetCurrentState(CarouselController::DragState::None);
    Step();
    EXPECT_FALSE(pads[1]->Clicked());
}

TEST_F(MagicButtonTest, AKeySizesItsCollidersToItsRectangleOnceLaidOut) {
    platform::GameObject& object = platform::GameObject::Create("Key");
    object.SetActive(false);
    platform::RectTransform& rect = object.AddRectTransform();
    rect.SetSizeDelta({1.5f, 2.5f});
    // A pivot in the corner makes the rectangle run from (0, 0) to (1.5, 2.5), so the collider's
    // centre must move to the middle, (0.75, 1.25). A centred pivot would give (0, 0) and prove
    // little.
    rect.SetPivot({0.0f, 0.0f});
    auto& keyCollider = object.AddComponent<platform::BoxCollider>();
    auto& noteCollider = object.AddChild("Receiver").AddComponent<platform::BoxCollider>();
    // Width and depth differ from the values expected below while the height does not, so the
    // check also shows that 0.3 is left alone.
    noteCollider.size = {1.0f, 0.3f, 1.0f};
    auto& key = object.AddComponent<PlinkaroButton>();
    key._collider = &keyCollider;
    key._noteCollider = &noteCollider;
    object.SetActive(true);
    Step(3);
    EXPECT_EQ(keyCollider.size, glm::vec3(1.5f, 2.5f, 1.0f));
    EXPECT_EQ(keyCollider.center, glm::vec3(0.75f, 1.25f, 0.0f));
    EXPECT_EQ(noteCollider.size, glm::vec3(1.5f, 0.3f, 100.0f));
}

}  // namespace
}  // namespace games::piano::testing
