/*
 * Plays whole songs of the falling-note game against a real controller and checks what the child
 * would see and hear. The fixture builds lanes, song buttons and a countdown by hand. A test then
 * presses a song's toggle, steps frames through the countdown until the song plays, and lets notes
 * fall onto receivers that pause it until the right key is played. Presses and keys act at once,
 * while falling, sounds and the removal of notes need frames, so the tests step before checking
 * those.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PianoTestSupport.h"
#include "games/piano/CarouselController.h"
#include "games/piano/CountDownAnimationController.h"
#include "games/piano/FallingNote.h"
#include "games/piano/KeyvoloMusicController.h"
#include "games/piano/KeyvoloSong.h"
#include "games/piano/KeyvoloSongButton.h"
#include "games/piano/NoteGenerator.h"
#include "games/piano/NoteReceiver.h"
#include "games/piano/PianoButtonStructure.h"
#include "games/piano/PlinkaroButton.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Toggle.h"

namespace games::piano::testing {
namespace {

using State = KeyvoloMusicController::MusicState;
constexpr const char* kNote = "TestNote";
constexpr float kLaneLength = 5.0f;

// Builds the note that the generators create by the name kNote; Build registers it with the
// engine's prefabs.
void BuildNote(platform::GameObject& root) {
    auto& note = root.AddComponent<FallingNote>();
    note._noteAnimator = &root.AddComponent<platform::Animation>();
    // Kinematic, so gravity does not add to the note's fall.
    root.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
    platform::GameObject& hit = root.AddChild("Hit");
    // The tag goes on the child that carries the collider, as that is the object a receiver's
    // trigger meets.
    hit.SetTag(NoteReceiver::kNoteTag);
    hit.AddComponent<platform::BoxCollider>().size = {0.8f, 0.4f, 1.0f};
}

std::shared_ptr<KeyvoloSong> Song(std::vector<KeyvoloNote> notes) {
    auto song = std::make_shared<KeyvoloSong>();
    song->SongName = "Test";
    song->_notes = std::move(notes);
    return song;
}

// Seven lanes two units apart, their receivers at y = 0 and generators five units above, a carousel,
// a countdown of three short digits and song buttons for the given songs. Notes fall a lane in half
// a second.
class KeyvoloMusicControllerTest : public PianoTest {
protected:
    // Puts the whole scene together under one inactive root and activates it last, so that no
    // component starts before its links are set. Call it once, first thing in a test: the pointers
    // below are null or empty until then. buttonSound may name a sound that the table lacks.
    void Build(std::vector<std::shared_ptr<KeyvoloSong>> songs, const std::string& buttonSound = "SongSelect") {
        InstallAudio({{"SongSelect", 200}, {"PianoIntro", 300}, {"SongEnded", 100}, {"Number03", 50}, {"Number02", 50}, {"Number01", 50}});
        engine().Prefabs().Register(kNote, &BuildNote);
        platform::GameObject& root = platform::GameObject::Create("Piano");
        root.SetActive(false);
        platform::GameObject& carouselObject = root.AddChild("Carousel");
        carouselObject.SetActive(false);  // it only takes the lock here
        carousel = &carouselObject.AddComponent<CarouselController>();

        music = &root.AddChild("Music").AddComponent<KeyvoloMusicController>();
        music->_songEndedSound = "SongEnded";
        music->_songVelocity = 2.0f;
        for (int i = 0; i < kSongPitchCount; ++i) {
            platform::GameObject& lane = root.AddChild("Lane" + std::to_string(i));
            // Lane i stands at x = 2i - 6, so the seven run from -6 to 6 around the middle.
            lane.GetTransform().SetLocalPosition({2.0f * static_cast<float>(i) - 6.0f, -2.0f, 0.0f});
            auto& structure = lane.AddComponent<PianoButtonStructure>();
            platform::GameObject& key = lane.AddChild("Key");
            auto& button = key.AddComponent<PlinkaroButton>();
            // The lane's index is its pitch, which lets keys and glows be indexed by SongPitch.
            button._pitch = static_cast<SongPitch>(i);
            keys.push_back(&button);
            platform::GameObject& receiverObject = lane.AddChild("Receiver");
            auto& trigger = receiverObject.AddComponent<platform::BoxCollider>();
            trigger.SetIsTrigger(true);
            // A note's box reaches 0.4 to the side and this one 0.75. Together that is 1.15, less
            // than the two units between lanes, so a note touches only its own receiver.
            trigger.size = {1.5f, 0.5f, 100.0f};
            auto& receiver = receiverObject.AddComponent<NoteReceiver>();
            platform::GameObject& glow = lane.AddChild("Glow");
            receiver._noteGlow = &glow;
            glows.push_back(&glow);
            platform::GameObject& generatorObject = lane.AddChild("Generator");
            // The receiver sits at the lane's origin, so this height is the whole way a note
            // falls.
            generatorObject.GetTransform().SetLocalPosition({0.0f, kLaneLength, 0.0f});
            auto& generator = generatorObject.AddComponent<NoteGenerator>();
            generator._notePrefab = kNote;
            generator.Construct(engine().ApplicationContainer());
            structure._pianoButton = &key;
            structure._noteReceiver = &receiver;
            structure._noteGenerator = &generator;
            music->_pianoButtons.emplace_back(&structure);
        }
        for (size_t i = 0; i < songs.size(); ++i) {
            platform::GameObject& object = root.AddChild("Song" + std::to_string(i));
            auto& toggle = object.AddComponent<platform::Toggle>();
            toggle.SetIsOnWithoutNotify(false);
            auto& button = object.AddComponent<KeyvoloSongButton>();
            button._song = songs[i];
            button._buttonSound = buttonSound;
            button._buttonToggle = &toggle;
            button.Construct(*audio);
            toggles.push_back(&toggle);
            songButtons.push_back(&button);
            music->_songButtons.emplace_back(&button);
        }
        auto& countDown = root.AddChild("CountDown").AddComponent<CountDownAnimationController>();
        countDown._carouselController = carousel;
        blocker = &root.AddChild("InputBlocker");
        countDown._inputBlocker = blocker;
        // One clip serves all three digits; the 0.2 keeps the wait before each song short.
        auto digit = std::make_shared<platform::AnimationClip>(CountDownAnimationController::kCountClip, 0.2f);
        for (platform::Ref<platform::Animation>* slot :
             {&countDown._count3Animation, &countDown._count2Animation, &countDown._count1Animation}) {
            auto& animation = root.AddChild("Digit").AddComponent<platform::Animation>();
            // The digits must wait for the countdown to play them, not start when the root is
            // activated.
            animation.playAutomatically = false;
            animation.AddClip(digit, CountDownAnimationController::kCountClip);
            *slot = &animation;
        }
        countDown.Construct(*audio);
        music->_countDownAnimationController = &countDown;
        music->Construct(*audio);
        root.SetActive(true);
        // One frame for the scene to start up before the test acts.
        Step();
    }

    // A press on the song's toggle, as the child makes it.
    void PressSong(size_t index) { toggles[index]->SetIsOn(!toggles[index]->IsOn()); }
    // Press and release with no frame between them, so a test can check the effect right after the
    // call.
    void PlayKey(SongPitch pitch) {
        PlinkaroButton* key = keys[static_cast<size_t>(pitch)];
        key->Click();
        key->Release();
    }
    // Looks before each step, so it takes no frame if done already holds, and once more at the
    // end, so that the last frame counts. False means the frames ran out.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }
    bool Playing() const { return music->CurrentState() == State::Playing; }
    size_t Notes() const { return music->FallingNotes().size(); }
    std::vector<bool> GlowsShown() const {
        std::vector<bool> shown;
        for (const platform::GameObject* glow : glows) shown.push_back(glow->ActiveSelf());
        return shown;
    }
    // The expected glows with one lane lit; -1 stands for none.
    static std::vector<bool> Lit(int lane) {
        std::vector<bool> lit(kSongPitchCount, false);
        if (lane >= 0) lit[static_cast<size_t>(lane)] = true;
        return lit;
    }

    CarouselController* carousel = nullptr;
    KeyvoloMusicController* music = nullptr;
    platform::GameObject* blocker = nullptr;
    // Keys and glows go by lane, toggles and song buttons by the order of the songs given to
    // Build.
    std::vector<PlinkaroButton*> keys;
    std::vector<platform::GameObject*> glows;
    std::vector<platform::Toggle*> toggles;
    std::vector<KeyvoloSongButton*> songButtons;
};

TEST_F(KeyvoloMusicControllerTest, TheCountdownLocksTheCarouselAndTheTogglesUntilTheSongStarts) {
    Build({Song({{SongPitch::C, 0.1f}}), Song({{SongPitch::D, 0.1f}})});
    EXPECT_EQ(music->CurrentState(), State::Idle);
    EXPECT_FALSE(blocker->ActiveSelf());
    PressSong(0);
    EXPECT_EQ(music->CurrentState(), State::CountDown);
    EXPECT_TRUE(carousel->CountDownOnGoing());
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
    // Only the other song's toggle is checked for the lock; the pressed one has to stay on.
    EXPECT_FALSE(toggles[1]->Interactable());

    // Calls the controller directly, as a toggle that is not interactable would hold the press
    // back. The controller has to drop it by itself.
    music->NewSongPressed(*songButtons[1]);  // a press that gets past the toggle
    EXPECT_EQ(music->CurrentState(), State::CountDown);
    EXPECT_TRUE(toggles[0]->IsOn()) << "presses during the countdown are dropped";

    ASSERT_TRUE(StepUntil([&] { return Playing(); }));
    EXPECT_FALSE(carousel->CountDownOnGoing());
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(toggles[1]->Interactable());
    EXPECT_EQ(voices->Starts("Number03") + voices->Starts("Number02") + voices->Starts("Number01"), 3);
    EXPECT_EQ(music->CurrentSong(), songButtons[0]->Song());
}

// E is due at 0.3 and C, due at 0.1, needs about half a second to fall, so both are on their way
// when C reaches its receiver and stops the song.
TEST_F(KeyvoloMusicControllerTest, ANoteAtItsReceiverStopsTheSongUntilItsKeyAndTheLastKeyWins) {
    Build({Song({{SongPitch::C, 0.1f}, {SongPitch::E, 0.3f}})});
    PressSong(0);
    ASSERT_TRUE(StepUntil([&] { return Playing(); }));
    ASSERT_TRUE(StepUntil([&] { return music->SongPaused(); }));
    // An assert, since notes[1] is read below.
    ASSERT_EQ(Notes(), 2u) << "the second note was released while the first fell";
    EXPECT_EQ(GlowsShown(), Lit(0));
    // A copy of the list, in order of release. After C is played the test reads the controller's
    // own list again, where E has moved up to index 0.
    const std::vector<FallingNote*> notes = music->FallingNotes();
    EXPECT_FALSE(notes[0]->Moving());
    EXPECT_FALSE(notes[1]->Moving()) << "every note stops";
    // E's height in mid-fall; after two seconds of pause it must be exactly the same.
    const float waiting = notes[1]->GetTransform().LocalPosition().y;

    Step(120);
    EXPECT_TRUE(music->SongPaused());
    EXPECT_EQ(notes[1]->GetTransform().LocalPosition().y, waiting);
    PlayKey(SongPitch::D);  // a wrong key only sounds
    Step();
    EXPECT_TRUE(music->SongPaused());
    EXPECT_EQ(Notes(), 2u);

    PlayKey(SongPitch::C);
    EXPECT_FALSE(music->SongPaused());
    EXPECT_EQ(Notes(), 1u);
    EXPECT_EQ(GlowsShown(), Lit(-1));
    EXPECT_TRUE(music->FallingNotes()[0]->Moving());
    ASSERT_TRUE(StepUntil([&] { return music->SongPaused(); }));
    EXPECT_EQ(GlowsShown(), Lit(2));

    // No note is left to release or to wait for, so this key ends the song within the call.
    PlayKey(SongPitch::E);
    EXPECT_EQ(music->CurrentState(), State::Idle) << "every note released and played";
    // The state changes at once, but the end sound is given two frames to start.
    Step(2);
    EXPECT_EQ(voices->Starts("SongEnded"), 1);
    EXPECT_FALSE(toggles[0]->IsOn());
}

// The key is played as soon as the note appears, long before the receiver could pause the song: a
// right key need not wait for the pause.
TEST_F(KeyvoloMusicControllerTest, TheRightKeyClearsANoteStillFallingAndTheSongEndsWithItsLastNote) {
    Build({Song({{SongPitch::G, 0.1f}})});
    PressSong(0);
    ASSERT_TRUE(StepUntil([&] { return Playing(); }));
    ASSERT_TRUE(StepUntil([&] { return Notes() == 1; }));
    // Played before the clock has marked the end: the song still ends.
    ASSERT_FALSE(music->CurrentSong()->SongEnded());
    PlayKey(SongPitch::G);
    EXPECT_EQ(music->CurrentState(), State::Idle);
    Step(2);
    EXPECT_EQ(voices->Starts("SongEnded"), 1);
}

// B comes so late that the first song is still unfinished whenever it is stopped or replaced. The
// first press on it stops a paused song, and the press on the second song replaces one whose note
// is still falling.
TEST_F(KeyvoloMusicControllerTest, PressingThePlayingSongStopsItAndAnotherSongStartsAfreshWithoutTheIntro) {
    Build({Song({{SongPitch::A, 0.1f}, {SongPitch::B, 5.0f}}), Song({{SongPitch::F, 0.1f}})});
    PressSong(0);
    ASSERT_TRUE(StepUntil([&] { return Playing(); }));
    ASSERT_TRUE(StepUntil([&] { return music->SongPaused(); }));
    EXPECT_EQ(voices->Starts("PianoIntro"), 1);

    PressSong(0);
    EXPECT_EQ(music->CurrentState(), State::Idle);
    // The stop takes effect at once, but the notes get a frame to be destroyed before the search
    // by name.
    Step();
    EXPECT_EQ(Notes(), 0u);
    EXPECT_EQ(platform::GameObject::Find(kNote), nullptr) << "the notes are destroyed";
    EXPECT_EQ(GlowsShown(), Lit(-1));
    EXPECT_FALSE(toggles[0]->IsOn());

    PressSong(0);
    ASSERT_TRUE(StepUntil([&] { return Playing() && Notes() == 1; }));
    PressSong(1);
    EXPECT_EQ(music->CurrentState(), State::CountDown);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    ASSERT_TRUE(StepUntil([&] { return Playing(); }));
    EXPECT_EQ(music->CurrentSong(), songButtons[1]->Song());
    // Checked as soon as the new song plays, before its F is due at 0.1, so a note found here
    // could only be an old one.
    EXPECT_EQ(Notes(), 0u) << "the old song's notes are gone";
    EXPECT_EQ(voices->Starts("PianoIntro"), 1) << "the intro plays once after the buttons were enabled";
    ASSERT_TRUE(StepUntil([&] { return music->SongPaused(); }));
    // F is the fourth pitch, lane 3.
    EXPECT_EQ(GlowsShown(), Lit(3));
}

// Whether the intro has played is kept for the class, not for one button, and enabling a button
// resets it.
TEST_F(KeyvoloMusicControllerTest, EnablingTheSongButtonsAgainPlaysTheIntroAgain) {
    Build({Song({{SongPitch::C, 0.1f}})});
    PressSong(0);
    ASSERT_TRUE(StepUntil([&] { return Playing(); }));
    // Stops the song, so that the next press starts it afresh and does not switch it off.
    PressSong(0);
    songButtons[0]->GetGameObject().SetActive(false);
    songButtons[0]->GetGameObject().SetActive(true);
    EXPECT_FALSE(KeyvoloSongButton::IntroPlayed());
    PressSong(0);
    ASSERT_TRUE(StepUntil([&] { return Playing(); }));
    EXPECT_EQ(voices->Starts("PianoIntro"), 2);
}

TEST_F(KeyvoloMusicControllerTest, ASongWithoutNotesIsRefusedBeforeTheCarouselIsLocked) {
    Build({Song({})});
    // Has to exist before the press, as the warning is logged during it.
    platform::LogCapture captured;
    PressSong(0);
    EXPECT_EQ(music->CurrentState(), State::Idle);
    EXPECT_FALSE(carousel->CountDownOnGoing());
    EXPECT_FALSE(blocker->ActiveSelf());
    // The press had switched the toggle on; the refusal switches it back.
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(captured.Count(platform::LogLevel::Warning, "has no song with notes"), 1u);
}

TEST_F(KeyvoloMusicControllerTest, AMissingButtonSoundCountsAsFinished) {
    // This name is not in the sound table that Build installs. A start that waited for the sound
    // to end would never get to Playing, and the 240 frames bound that wait.
    Build({Song({{SongPitch::C, 0.1f}})}, "NoSuchSound");
    PressSong(0);
    EXPECT_TRUE(StepUntil([&] { return Playing(); }, 240));
    EXPECT_FALSE(carousel->CountDownOnGoing());
}

}  // namespace
}  // namespace games::piano::testing
