/*
 * Builds the scene that holds the game's long-lived objects: the sound table, the manager with its
 * level data, and the level-complete dialog. Scene names, clips and pictures are resolved from the
 * pack table while building. The installer component is handed the manager and the dialog, and is
 * registered with the builder last, once both references are set.
 */
#include "games/pipoloop/flow/InstallerScene.h"

#include <array>
#include <memory>

#include "games/pipoloop/PipoloopContent.h"
#include "games/pipoloop/PipoloopScenes.h"
#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "games/pipoloop/flow/LevelData.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "games/pipoloop/flow/PipoloopManagerInstaller.h"
#include "games/pipoloop/flow/PipoloopPacks.h"
#include "games/pipoloop/screens/PipoloopUi.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace games::pipoloop {
namespace {

// Over the game's screens, under the shell's back button.
constexpr int kDialogSortingOrder = 50;
const platform::Color kDim{0.1f, 0.1f, 0.25f, 0.55f};
const platform::Color kCard{1.0f, 0.97f, 0.86f, 1.0f};

// Pairs the id that code plays a sound by with the path of its clip.
struct SoundEntry {
    const char* id;
    const char* clip;
};
// Ids are matched as plain strings, so they must agree with the callers: "PathCompleted" is
// LevelCompleteDialog::kShowSound and "Bgm01" is SpineAudio::kMusic. Keep the array size equal to
// the number of rows; a larger size would leave null pointers that BuildInstaller then reads.
constexpr std::array<SoundEntry, 7> kSounds{{
    {"confirm", "Pipoloop/Sounds/Confirm"},
    {"Locked", "Pipoloop/Sounds/Locked"},
    {"Buttons", "Pipoloop/Sounds/Buttons"},
    {"RotatePipe", "Pipoloop/Sounds/RotatePipe"},
    {"Goal", "Pipoloop/Sounds/Goal"},
    {"PathCompleted", "Pipoloop/Sounds/PathCompleted"},
    {"Bgm01", "Pipoloop/Sounds/CutsceneMusic"},
}};

// `pack` indexes kPacks unchecked, so it must be from 0 to the table's size minus one.
PackInfo MakePack(int pack) {
    PackInfo info;
    info.name = PipoloopPacks::kPacks[pack].name;
    info.buttonPrefab = PipoloopPacks::PackButtonPrefab(pack);
    info.cutsceneButtonImage = PipoloopContent::Picture(PipoloopPacks::kPacks[pack].character);
    // The position in this list is the level number used by PipoloopManager, for unlocking as well
    // as for going on to the next level.
    for (int level = 0; level < PipoloopPacks::kLevelsPerPack; ++level) info.levels.push_back({PipoloopPacks::LevelScene(pack, level), ""});
    info.introCutscene = {PipoloopPacks::IntroCutscene(pack), ""};
    info.endCutscene = {PipoloopPacks::EndCutscene(pack), ""};
    return info;
}

std::shared_ptr<LevelData> MakeLevelData() {
    auto data = std::make_shared<LevelData>();
    data->bodoPack = MakePack(0);
    data->niluPack = MakePack(1);
    data->taviPack = MakePack(2);
    // The count follows kPacks, but LevelData has just three members. A fourth row would also need
    // a member and a case there, since number 3 would otherwise give pack 0.
    data->nPacks = static_cast<int>(PipoloopPacks::kPacks.size());
    return data;
}

// `left` is a fraction of the card's width, and each button is 0.26 wide. The lefts 0.06, 0.37 and
// 0.68 give right edges 0.32, 0.63 and 0.94, so gaps are 0.05 and both outer margins 0.06.
platform::Button& DialogButton(platform::GameObject& card, const char* name, float left, const char* picture) {
    platform::RectTransform& region = Region(card, name, {left, 0.08f}, {left + 0.26f, 0.5f});
    Picture(region, PipoloopContent::Picture(picture));
    return MakeButton(region);
}

LevelCompleteDialog& BuildDialog(platform::SceneBuilder& builder) {
    platform::GameObject& canvas = builder.CreateObject("LevelCompleteCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, kDialogSortingOrder);
    // The component sits on the canvas, not on the popup, so hiding the popup leaves the dialog's
    // own object active.
    auto& dialog = canvas.AddComponent<LevelCompleteDialog>();

    platform::RectTransform& popup = Region(canvas, "LevelCompletePopup", {0.0f, 0.0f}, {1.0f, 1.0f});
    Panel(popup, kDim).raycastTarget = true;  // the board below takes no taps meanwhile
    platform::RectTransform& card = Region(popup.GetGameObject(), "Card", {0.25f, 0.18f}, {0.75f, 0.82f});
    Panel(card, kCard);
    Picture(Region(card.GetGameObject(), "Star", {0.3f, 0.55f}, {0.7f, 0.95f}), PipoloopContent::Picture("Pipoloop/Star"));
    dialog.homeButton = &DialogButton(card.GetGameObject(), "HomeButton", 0.06f, "Pipoloop/Home");
    dialog.retryButton = &DialogButton(card.GetGameObject(), "RetryButton", 0.37f, "Pipoloop/Retry");
    dialog.nextButton = &DialogButton(card.GetGameObject(), "NextButton", 0.68f, "Pipoloop/Next");
    dialog.popup = &popup.GetGameObject();
    // Starts hidden; ShowLevelCompletedDialog does nothing while the popup is active, so the first
    // call would otherwise be lost.
    popup.GetGameObject().SetActive(false);
    return dialog;
}

void BuildInstaller(platform::SceneBuilder& builder) {
    auto& sounds = builder.CreateObject("PipoloopSounds").AddComponent<gamesframework::AudioDataCollection>();
    for (const SoundEntry& sound : kSounds) sounds.Sounds.emplace_back(sound.id, PipoloopContent::Clip(sound.clip));
    sounds._bgm = PipoloopContent::Clip("Pipoloop/Sounds/Music");

    platform::GameObject& managerObject = builder.CreateObject("PipoloopManager");
    auto& manager = managerObject.AddComponent<PipoloopManager>();
    manager.levelData = MakeLevelData();
    auto& installer = managerObject.AddComponent<PipoloopManagerInstaller>();
    installer.pipoloopManager = &manager;
    installer.levelCompleteDialog = &BuildDialog(builder);
    builder.AddInstaller(installer);
}

}  // namespace

void RegisterInstallerScene(platform::Engine& engine) { engine.Scenes().Register(kInstallerScene, &BuildInstaller); }

}  // namespace games::pipoloop
