/*
 * Plays small cutscenes frame by frame and checks the sounds heard, the scene asked for at the end
 * and the watched flag left in the settings. Play builds a sound object and an animated object,
 * and its last step starts them. From there the skeleton's sound events bring on the numbered
 * sounds, and the end of the animation leads to a scene request recorded in `scenes`. The flag
 * stays in the engine's settings for the length of a test, which is how a first showing and a
 * replay are told apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PipoloopTestSupport.h"
#include "games/pipoloop/cutscenes/CutsceneAudioManager.h"
#include "games/pipoloop/cutscenes/OnFinishCutscene.h"
#include "games/pipoloop/cutscenes/SpineAudio.h"
#include "platform/assets/Texture2D.h"
#include "platform/skeletal/SkeletonAnimator.h"
#include "platform/skeletal/SkeletonReader.h"

namespace games::pipoloop::testing {
namespace {

using Calls = std::vector<std::string>;

// One dot; "play" lasts a second with sound events at 0.2, 0.5 and 0.8 s and another event at 0.6 s.
constexpr const char* kCutsceneSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "dot", "bone": "root", "attachment": "dot"}],
  "skins": [{"name": "default", "attachments": [{"slot": "dot", "name": "dot", "picture": "dot"}]}],
  "events": [{"name": "spineEvent"}, {"name": "wink"}],
  "animations": [{"name": "play", "duration": 1, "timelines": [], "events": [
    {"time": 0.2, "name": "spineEvent"}, {"time": 0.5, "name": "spineEvent"}, {"time": 0.6, "name": "wink"}, {"time": 0.8, "name": "spineEvent"}]}]
})";

class CutsceneTest : public PipoloopTest {
protected:
    // Pack 1 is Beta in the fixture's level data, hence the PIPOLOOP_Beta_pack_1 keys below.
    CutsceneTest() { manager->SetCurrentPackNumber(1); }

    // The cutscene's objects as its recipe lays them out, started.
    OnFinishCutscene& Play(bool intro, bool withSkeleton = true) {
        platform::GameObject& soundsObject = platform::GameObject::Create("CutsceneSounds");
        soundsObject.SetActive(false);  // wakes with its sounds set, as a recipe's objects do
        cutsceneSounds = &soundsObject.AddComponent<CutsceneAudioManager>();
        cutsceneSounds->sounds = {{"Bgm01", 1.0f, true}, {"1"}, {"2"}, {"3"}};
        cutsceneSounds->Construct(*audio, logs.logger);
        soundsObject.SetActive(true);

        platform::GameObject& object = platform::GameObject::Create("Cutscene");
        auto& animator = object.AddComponent<platform::SkeletonAnimator>();
        // Without this the animator has no skeleton, the case the last test needs. The texture
        // callback makes a 2 x 2 picture, so the dot needs no picture file.
        if (withSkeleton) {
            animator.skeleton = platform::SkeletonReader::Read(
                kCutsceneSkeleton, "test", [](const std::string& name) { return std::make_shared<platform::Texture2D>(name, 2, 2); });
        }
        auto& finish = object.AddComponent<OnFinishCutscene>();
        finish.isIntroCutscene = intro;
        finish.pushToHistory = false;
        finish.nextScene.sceneName = "PipoloopLevelSelector";
        finish.animationName = "play";
        finish.Construct(scenes, *manager);
        spineAudio = &object.AddComponent<SpineAudio>();
        // This frame starts the components and counts toward the playing time, so a test's own
        // Step(15) ends at frame 16.
        Step();
        return finish;
    }

    CutsceneAudioManager* cutsceneSounds = nullptr;
    SpineAudio* spineAudio = nullptr;
};

TEST_F(CutsceneTest, AnIntroPlaysItsSoundsInOrderThenOpensTheLevelScreenOnlyTheFirstTime) {
    Play(true);
    EXPECT_TRUE(Playing("Bgm01")) << "the music starts with the cutscene";
    // 16 frames of 1/60 s lie between the events at 0.2 and 0.5 s.
    Step(15);  // 0.27 s
    EXPECT_TRUE(Playing("1"));
    EXPECT_FALSE(Playing("2"));
    // Frame 41 is past the wink at 0.6 s; if that counted as a sound event, the number below would
    // be 3.
    Step(25);  // 0.68 s: the other event plays nothing
    EXPECT_TRUE(Playing("2"));
    EXPECT_FALSE(Playing("3"));
    EXPECT_EQ(spineAudio->AudioEventSound(), 2);
    EXPECT_TRUE(scenes.calls.empty());
    // Frame 66, at 1.1 s, where the animation lasts 1 s.
    Step(25);  // past the end
    EXPECT_TRUE(Playing("3"));
    EXPECT_EQ(scenes.calls, (Calls{"Load PipoloopLevelSelector"})) << "off the history, with the back button";
    EXPECT_EQ(engine().Settings().GetInt("PIPOLOOP_Beta_pack_1_introCutsceneWatched"), 1);
    Step(60);
    EXPECT_EQ(scenes.calls.size(), 1u) << "once";

    // Both objects go because Play creates them again under the same names. The watched flag stays
    // stored, which makes the second showing a replay.
    platform::Object::DestroyImmediate(platform::GameObject::Find("Cutscene"));
    platform::Object::DestroyImmediate(platform::GameObject::Find("CutsceneSounds"));
    Step();
    EXPECT_FALSE(Playing("Bgm01")) << "the looping music ends with the cutscene";
    scenes.calls.clear();
    Play(true);
    Step(70);
    EXPECT_EQ(scenes.calls, (Calls{"Previous"})) << "a replay returns to the level screen";
}

TEST_F(CutsceneTest, AnEndCutsceneIsNotedAndGoesBack) {
    Play(false);
    Step(70);
    EXPECT_EQ(scenes.calls, (Calls{"Previous"}));
    EXPECT_EQ(engine().Settings().GetInt("PIPOLOOP_Beta_pack_1_endCutsceneWatched"), 1);
    EXPECT_FALSE(engine().Settings().HasKey("PIPOLOOP_Beta_pack_1_introCutsceneWatched"));
}

TEST_F(CutsceneTest, ACutsceneWithoutItsSkeletonEndsAtOnceAndAnUnknownSoundIsLogged) {
    Play(true, false);
    EXPECT_EQ(scenes.calls, (Calls{"Load PipoloopLevelSelector"}));
    // The engine's own messages land in `log`, those of the injected logger in `logs`.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "has no animation 'play' to play"));

    // SoundPlaying without an id asks about any sound, so the others must be stopped before the
    // unknown one is tried.
    Silence();
    cutsceneSounds->PlaySound("4");
    EXPECT_TRUE(logs.destination->LoggedExactly(logger::Level::Warning, "Sound: 4 not found!"));
    EXPECT_TRUE(logs.destination->Any(logger::Level::Error));
    EXPECT_FALSE(audio->SoundPlaying());
}

}  // namespace
}  // namespace games::pipoloop::testing
