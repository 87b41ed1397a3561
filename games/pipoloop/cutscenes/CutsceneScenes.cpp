/*
 * Registers an intro and an end scene for each pack, and builds one when its builder runs: camera,
 * landscape, an object with the sounds and an object with the skeleton. On the skeleton's object,
 * OnFinishCutscene plays the animation and leaves when it completes, while SpineAudio turns its
 * events into sound names. Those names are looked up in the CutsceneAudioManager on the sound
 * object, so the numbering here has to match what SpineAudio counts.
 */
#include "games/pipoloop/cutscenes/CutsceneScenes.h"

#include <array>
#include <string>

#include "games/pipoloop/PipoloopContent.h"
#include "games/pipoloop/PipoloopScenes.h"
#include "games/pipoloop/cutscenes/CutsceneAudioManager.h"
#include "games/pipoloop/cutscenes/OnFinishCutscene.h"
#include "games/pipoloop/cutscenes/SpineAudio.h"
#include "games/pipoloop/flow/PipoloopPacks.h"
#include "games/pipoloop/screens/PipoloopCamera.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/skeletal/SkeletonContent.h"

namespace games::pipoloop {
namespace {

constexpr const char* kAnimation = "play";
constexpr int kSkeletonSortingOrder = 5;

// The clips of the numbered sounds "1", "2", "3" that the cutscene's events play in turn.
constexpr std::array<const char*, 3> kIntroSounds{"Pipoloop/Sounds/Step", "Pipoloop/Sounds/Sad", "Pipoloop/Sounds/Drop"};
// Sounds are picked by position, so the clip is listed twice to be heard at both the second and
// the third event.
constexpr std::array<const char*, 3> kEndSounds{"Pipoloop/Sounds/Bloom", "Pipoloop/Sounds/Jump", "Pipoloop/Sounds/Jump"};

void BuildSounds(platform::SceneBuilder& builder, const std::array<const char*, 3>& clips) {
    platform::GameObject& object = builder.CreateObject("CutsceneSounds");
    auto& table = object.AddComponent<gamesframework::AudioDataCollection>();
    auto& sounds = object.AddComponent<CutsceneAudioManager>();
    // This entry gets no clip in the table below; the installer scene's sound table holds one
    // under the same id, "Bgm01". It loops, so CutsceneAudioManager stops it on destruction.
    sounds.sounds.push_back({SpineAudio::kMusic, 1.0f, true});
    for (size_t index = 0; index < clips.size(); ++index) {
        // Names count from 1 because SpineAudio raises its counter before playing: index 0 becomes
        // "1" for the first event. With three clips, a fourth event would ask for "4", which is
        // only logged as not found.
        const std::string name = std::to_string(index + 1);
        table.Sounds.emplace_back(name, PipoloopContent::Clip(clips[index]));
        sounds.sounds.push_back({name, 1.0f, false});
    }
}

void BuildCutscene(platform::SceneBuilder& builder, int pack, bool intro) {
    const std::string scene = intro ? PipoloopPacks::IntroCutscene(pack) : PipoloopPacks::EndCutscene(pack);
    MakePipoloopCamera(builder, PipoloopPacks::kPacks[pack].sky);
    AddLandscape(builder);
    BuildSounds(builder, intro ? kIntroSounds : kEndSounds);

    platform::GameObject& object = builder.CreateObject("Cutscene");
    auto& skeleton = object.AddComponent<platform::SkeletonAnimator>();
    skeleton.skeleton = platform::SkeletonContent::Load(platform::Engine::Current().Content(), "Pipoloop/Cutscenes/" + scene);
    skeleton.sortingOrder = kSkeletonSortingOrder;
    auto& finish = object.AddComponent<OnFinishCutscene>();
    finish.isIntroCutscene = intro;
    // Off the history: backing out of the level screen goes to the pack screen, not through the intro again.
    finish.pushToHistory = false;
    // Only a first-time intro goes on to this scene; an end cutscene carries the value but steps
    // back instead.
    finish.nextScene.sceneName = PipoloopManager::kLevelSelectorScene;
    finish.spine = &skeleton;
    finish.animationName = kAnimation;
    object.AddComponent<SpineAudio>().skeletonAnimation = &skeleton;
}

}  // namespace

void RegisterCutsceneScenes(platform::Engine& engine) {
    for (int pack = 0; pack < static_cast<int>(PipoloopPacks::kPacks.size()); ++pack) {
        // The pack number is captured by value, as the loop variable no longer exists when a
        // builder runs later.
        engine.Scenes().Register(PipoloopPacks::IntroCutscene(pack),
                                 [pack](platform::SceneBuilder& builder) { BuildCutscene(builder, pack, true); });
        engine.Scenes().Register(PipoloopPacks::EndCutscene(pack),
                                 [pack](platform::SceneBuilder& builder) { BuildCutscene(builder, pack, false); });
    }
}

}  // namespace games::pipoloop
