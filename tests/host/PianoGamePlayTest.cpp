/*
 * Plays the piano toy from start to finish through the C touch calls and checks the scene objects
 * that result. The fixture opens the game in its constructor, and a test then steps frames until
 * loading has ended before it looks anything up. Objects are found by name, their positions are
 * projected to screen pixels by the main camera, and touches go in at those pixels with frames
 * stepped in between. One test follows a song through its waiting notes; the other holds two keys
 * at once, turns the carousel and leaves the game.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostSessionTest.h"
#include "games/piano/CarouselController.h"
#include "games/piano/FallingNote.h"
#include "games/piano/KeyvoloMusicController.h"
#include "games/piano/KeyvoloSong.h"
#include "games/piano/MagicButton.h"
#include "games/piano/PlinkaroGameController.h"
#include "games/piano/PlinkaroGameModeController.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Toggle.h"

namespace {

using games::piano::KeyvoloMusicController;
using ::testing::Contains;

// Used with either sign: half a key is about 63 x 100 pixels, so both points still land on the
// key.
const glm::vec2 kOffCentre{30.0f, 60.0f};  // screen pixels; a key is about 127 x 200
constexpr const char* kLaneNames[] = {"LaneC", "LaneD", "LaneE", "LaneF", "LaneG", "LaneA", "LaneB"};

// The piano toy as a host runs it, on the shipped content: touches go in through the C API.
class PianoGamePlayTest : public host::testing::HostSessionTest {
protected:
    PianoGamePlayTest() : HostSessionTest("piano-play") { Open("piano"); }

    // Where the camera shows the object's centre.
    static glm::vec3 OnScreen(const platform::GameObject& object) {
        return platform::Camera::Main()->WorldToScreenPoint(object.GetTransform().Position());
    }
    // Off the centre, where a child's finger lands as often.
    void Press(int finger, const platform::GameObject& object, glm::vec2 offset = {0.0f, 0.0f}) {
        const glm::vec3 at = OnScreen(object) + glm::vec3(offset, 0.0f);
        minigames_touch(library_, finger, MINIGAMES_TOUCH_BEGAN, at.x, at.y);
    }
    void Lift(int finger, const platform::GameObject& object, glm::vec2 offset = {0.0f, 0.0f}) {
        const glm::vec3 at = OnScreen(object) + glm::vec3(offset, 0.0f);
        minigames_touch(library_, finger, MINIGAMES_TOUCH_ENDED, at.x, at.y);
    }
    // The finger stays down for two steps before it lifts, and one more step follows so that the
    // caller's checks come after the release.
    void Tap(const platform::GameObject& object, glm::vec2 offset = {0.0f, 0.0f}) {
        Press(0, object, offset);
        Step(2);
        Lift(0, object, offset);
        Step();
    }
    // Needs a lane from 0 to 6 and a loaded scene, since neither lookup is tested for null.
    static platform::GameObject& Key(int lane) {
        return platform::GameObject::Find(kLaneNames[lane])->GetTransform().Find("Key")->GetGameObject();
    }
    // Gives null while the controller's object is absent, which lets Settled poll it during
    // loading; Game has no such test and is for use after that.
    static KeyvoloMusicController* Music() {
        platform::GameObject* object = platform::GameObject::Find("KeyvoloMusicController");
        return object ? object->GetComponent<KeyvoloMusicController>() : nullptr;
    }
    static games::piano::PlinkaroGameController& Game() {
        return *platform::GameObject::Find("PlinkaroGameController")->GetComponent<games::piano::PlinkaroGameController>();
    }
    static bool Settled() { return !platform::GameObject::Find("GameLoadingScreen") && Music(); }
};

TEST_F(PianoGamePlayTest, AChildPlaysASongToTheEndByPressingTheKeyOfEachWaitingNote) {
    ASSERT_TRUE(StepUntil(&Settled));
    Step(5);
    KeyvoloMusicController& music = *Music();
    platform::GameObject& song = *platform::GameObject::Find("Song5");
    Tap(song);
    EXPECT_EQ(music.CurrentState(), KeyvoloMusicController::MusicState::CountDown);
    // The wait is bounded at 1200 steps, so a count down that never ends fails the test instead of
    // hanging it.
    ASSERT_TRUE(StepUntil([&] { return music.CurrentState() == KeyvoloMusicController::MusicState::Playing; }, 20 * 60));
    ASSERT_EQ(music.CurrentSong()->SongName, "Hot Cross Buns");
    const size_t notes = music.CurrentSong()->_notes.size();

    size_t played = 0;
    while (music.CurrentState() == KeyvoloMusicController::MusicState::Playing) {
        // Stops for either of two reasons: a note is waiting, or the song has left Playing. After
        // the last note no further pause comes, so the second is what ends the loop.
        ASSERT_TRUE(
            StepUntil([&] { return music.SongPaused() || music.CurrentState() != KeyvoloMusicController::MusicState::Playing; }, 20 * 60));
        if (!music.SongPaused()) break;
        // The waiting note is the front one, and its pitch cast to an integer indexes kLaneNames,
        // so the two orders must agree.
        const int lane = static_cast<int>(music.FallingNotes().front()->Pitch());
        // The remainder wraps the last lane: for lane 6 the wrong key is lane 0.
        Tap(Key((lane + 1) % 7), kOffCentre);  // a wrong key first: the song waits
        ASSERT_TRUE(music.SongPaused());
        Tap(Key(lane), -kOffCentre);
        ++played;
        // Ends the loop if the song keeps pausing for more notes than it holds.
        ASSERT_LE(played, notes);
    }
    EXPECT_EQ(played, notes) << "every note waited at its receiver for its key";
    EXPECT_EQ(music.CurrentState(), KeyvoloMusicController::MusicState::Idle);
    EXPECT_TRUE(platform::GameObject::Find("PianoVictory")->GetComponent<platform::ParticleSystem>()->IsPlaying());
    EXPECT_FALSE(song.GetComponent<platform::Toggle>()->IsOn());
}

TEST_F(PianoGamePlayTest, TwoFingersSoundTwoKeysAndADragOnTheCarouselChangesTheMode) {
    ASSERT_TRUE(StepUntil(&Settled));
    Step(5);
    Press(0, Key(0), kOffCentre);
    Press(1, Key(4), -kOffCentre);
    Step(2);
    EXPECT_TRUE(Key(0).GetComponent<games::piano::MagicButton>()->Clicked());
    EXPECT_TRUE(Key(4).GetComponent<games::piano::MagicButton>()->Clicked());
    Lift(0, Key(0));
    Lift(1, Key(4));
    Step(2);

    // From the hub, a finger to the right turns the carousel towards the next mode.
    platform::GameObject& hub = *platform::GameObject::Find("Hub");
    const glm::vec3 start = OnScreen(hub);
    const platform::Camera& camera = *platform::Camera::Main();
    // Screen pixels per world unit at the hub's depth, measured by projecting a second point one
    // unit to its right. The drag is then given in world units and does not depend on the window's
    // size.
    const float unit = camera.WorldToScreenPoint(hub.GetTransform().Position() + glm::vec3(1.0f, 0.0f, 0.0f)).x - start.x;
    minigames_touch(library_, 0, MINIGAMES_TOUCH_BEGAN, start.x, start.y);
    Step();
    // Ten moves of 0.08 units, one per step, so the carousel sees a gradual drag that ends 0.8
    // units from the hub.
    for (int i = 1; i <= 10; ++i) {
        minigames_touch(library_, 0, MINIGAMES_TOUCH_MOVED, start.x + unit * 0.08f * static_cast<float>(i), start.y);
        Step();
    }
    minigames_touch(library_, 0, MINIGAMES_TOUCH_ENDED, start.x + unit * 0.8f, start.y);
    // CurrentGame is tested for null before its name is read, because the wait polls it while the
    // mode is changing.
    ASSERT_TRUE(StepUntil([&] { return Game().CurrentGame() && Game().CurrentGame()->GetGameObject().Name() == "AnimalsGame"; }, 120))
        << "a turn of about 54 degrees snaps to the animals";
    Step(90);
    EXPECT_FALSE(platform::GameObject::Find("PianoGame")) << "the piano's keys are hidden";

    // A result of 1 means the game took the back request; the closing message arrives some steps
    // later, hence the wait.
    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([this] { return Sent("CLOSE_UNITY"); }));
    EXPECT_THAT(hostTexts_, Contains("Unloading piano game..."));
}

}  // namespace
