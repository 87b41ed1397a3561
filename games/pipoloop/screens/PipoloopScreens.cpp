/*
 * Builds the title, pack and level scenes and their button prefabs in code. Registration hands the
 * engine builder functions; each scene builder makes a camera, a landscape and a canvas, then lays
 * out regions as fractions of that canvas and attaches a controller. The pack and level grids are
 * left empty here, because their controllers find the panels by name and instantiate the button
 * prefabs into them. Within a region the picture or panel has to be added before the button, which
 * looks for an Image already on the object.
 */
#include "games/pipoloop/screens/PipoloopScreens.h"

#include <string>

#include "games/pipoloop/PipoloopContent.h"
#include "games/pipoloop/PipoloopScenes.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "games/pipoloop/flow/PipoloopPacks.h"
#include "games/pipoloop/screens/LevelButtonScript.h"
#include "games/pipoloop/screens/MainMenuController.h"
#include "games/pipoloop/screens/PipoloopCamera.h"
#include "games/pipoloop/screens/PipoloopUi.h"
#include "games/pipoloop/screens/SelectLevelController.h"
#include "games/pipoloop/screens/SelectPackController.h"
#include "gamesframework/buttons/LockableButton.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::pipoloop {
namespace {

constexpr const char* kLevelButtonPrefab = "PipoloopLevelButton";
constexpr const char* kLockedSound = "Locked";

const platform::Color kScreenSky{0.62f, 0.85f, 0.98f, 1.0f};
const platform::Color kTitleColor{1.0f, 0.55f, 0.10f, 1.0f};
const platform::Color kInk{0.25f, 0.18f, 0.40f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

platform::GameObject& MakeCanvas(platform::SceneBuilder& builder, const char* name) {
    platform::GameObject& canvas = builder.CreateObject(name);
    // Regions are anchored to their parent's rectangle, so the canvas object needs one before
    // anything is laid out in it.
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);
    return canvas;
}

// A press-animated button over the region's picture, started by the prefab's own LockableButton.
gamesframework::LockableButton& MakeLockableButton(platform::RectTransform& region) {
    // The region must already carry its picture or panel, since MakeButton takes the Image it
    // finds as the button's graphic.
    platform::Button& button = MakeButton(region);
    auto& lockable = region.GetGameObject().AddComponent<gamesframework::LockableButton>();
    lockable._uiButton = &button;
    lockable._parentAnimator = &region;
    lockable.lockedSoundID = kLockedSound;
    return lockable;
}

void BuildTitle(platform::SceneBuilder& builder) {
    MakePipoloopCamera(builder, kScreenSky);
    AddLandscape(builder);
    platform::GameObject& canvas = MakeCanvas(builder, "PipoloopTitleCanvas");
    Label(Region(canvas, "Title", {0.1f, 0.72f}, {0.9f, 0.95f}), 190, kTitleColor).text = "Pipoloop";
    for (size_t pack = 0; pack < PipoloopPacks::kPacks.size(); ++pack) {
        // Columns are 0.2 wide with a gap of 0.06: pack 0 spans 0.14 to 0.34, pack 1 0.40 to 0.60
        // and pack 2 0.66 to 0.86. A fourth would end at 1.12, beyond the canvas edge.
        const float left = 0.14f + 0.26f * static_cast<float>(pack);
        Picture(Region(canvas, PipoloopPacks::kPacks[pack].name, {left, 0.34f}, {left + 0.2f, 0.68f}),
                PipoloopContent::Picture(PipoloopPacks::kPacks[pack].character));
    }
    platform::RectTransform& play = Region(canvas, "PlayButton", {0.42f, 0.06f}, {0.58f, 0.3f});
    Picture(play, PipoloopContent::Picture("Pipoloop/Play"));
    builder.CreateObject("MainMenu").AddComponent<MainMenuController>().playButton = &MakeButton(play);
}

void BuildPackSelector(platform::SceneBuilder& builder) {
    MakePipoloopCamera(builder, kScreenSky);
    AddLandscape(builder);
    platform::GameObject& canvas = MakeCanvas(builder, "PipoloopPackCanvas");
    // SelectPackController looks this panel up by name, so both sides have to use the same
    // constant.
    platform::RectTransform& panel = Region(canvas, SelectPackController::kPanelName, {0.05f, 0.12f}, {0.95f, 0.88f});
    // A single row, so the vertical spacing of 0 has no effect. Three cards would take 3 * 460 + 2
    // * 70 = 1520 units across.
    MakeGrid(panel, {460.0f, 600.0f}, {70.0f, 0.0f}, platform::GridLayoutGroup::Constraint::FixedRowCount, 1);
    builder.CreateObject("SelectPack").AddComponent<SelectPackController>();
}

// A card with the character, its name along the bottom and a tick once the pack is completed.
void BuildPackButton(platform::GameObject& root, const PipoloopPacks::Pack& pack) {
    // The root gets no anchors, unlike the regions inside it, because the grid it is instantiated
    // into sizes and places it.
    platform::RectTransform& card = root.AddRectTransform();
    // This panel is the Image the button will respond through, so it has to come before
    // MakeLockableButton.
    Panel(card, pack.card);
    MakeLockableButton(card);
    Picture(Region(root, "Character", {0.1f, 0.26f}, {0.9f, 0.95f}), PipoloopContent::Picture(pack.character));
    // The text is left unset here; SelectPackController::FillButton writes the pack's display
    // name, finding the label by this name.
    Label(Region(root, SelectPackController::kNameLabel, {0.0f, 0.02f}, {1.0f, 0.25f}), 100, kWhite);
    // Hidden until FillButton decides otherwise. The region's top anchor of 1.02 lets the tick
    // reach slightly over the card's upper edge.
    Picture(Region(root, SelectPackController::kCompletedName, {0.66f, 0.72f}, {1.0f, 1.02f}), PipoloopContent::Picture("Pipoloop/Tick"))
        .GetGameObject()
        .SetActive(false);
}

void BuildLevelSelector(platform::SceneBuilder& builder) {
    MakePipoloopCamera(builder, kScreenSky);
    AddLandscape(builder);
    platform::GameObject& canvas = MakeCanvas(builder, "PipoloopLevelCanvas");
    platform::RectTransform& panel = Region(canvas, SelectLevelController::kPanelName, {0.14f, 0.1f}, {0.8f, 0.9f});
    // Three columns take 3 * 260 + 2 * 70 = 920 units across; further levels add rows, so seven
    // levels need three.
    MakeGrid(panel, {260.0f, 260.0f}, {70.0f, 70.0f}, platform::GridLayoutGroup::Constraint::FixedColumnCount, 3);

    auto& controller = builder.CreateObject("SelectLevel").AddComponent<SelectLevelController>();
    // The controller instantiates its buttons by this name, which must be the one registered for
    // BuildLevelButton.
    controller.buttonPrefab = kLevelButtonPrefab;
    platform::RectTransform& intro = Region(canvas, "IntroCutsceneButton", {0.82f, 0.52f}, {0.97f, 0.8f});
    // The sprite depends on the current pack, so the controller fills it in at start. The Image
    // itself must exist already, because MakeButton looks for it in the next step.
    controller.introCutsceneButtonImage = &Picture(intro, nullptr);
    controller.introCutsceneButton = &MakeButton(intro);
    platform::RectTransform& end = Region(canvas, "EndCutsceneButton", {0.84f, 0.2f}, {0.95f, 0.42f});
    Picture(end, PipoloopContent::Picture("Pipoloop/Star"));
    controller.endCutsceneButton = &MakeButton(end);
}

// A round button with the level's number; a locked one carries a padlock.
void BuildLevelButton(platform::GameObject& root) {
    platform::RectTransform& rect = root.AddRectTransform();
    // The prefab begins with the locked picture, while the open one is handed to LevelButtonScript
    // below.
    Picture(rect, PipoloopContent::Picture("Pipoloop/LevelLocked"));
    MakeLockableButton(rect);
    root.AddComponent<LevelButtonScript>().levelUnlocked = PipoloopContent::Picture("Pipoloop/LevelOpen");
    Label(Region(root, LevelButtonScript::kNumberName, {0.0f, 0.0f}, {1.0f, 1.0f}), 130, kWhite);
    // The anchors run 0.05 past the right and bottom edges, so the padlock can overhang the
    // button's corner.
    Picture(Region(root, LevelButtonScript::kLockName, {0.55f, -0.05f}, {1.05f, 0.45f}), PipoloopContent::Picture("Pipoloop/Lock"));
}

}  // namespace

void RegisterPipoloopScreens(platform::Engine& engine) {
    engine.Scenes().Register(kTitleScene, &BuildTitle);
    engine.Scenes().Register(PipoloopManager::kPackSelectorScene, &BuildPackSelector);
    engine.Scenes().Register(PipoloopManager::kLevelSelectorScene, &BuildLevelSelector);
    engine.Prefabs().Register(kLevelButtonPrefab, &BuildLevelButton);
    for (size_t pack = 0; pack < PipoloopPacks::kPacks.size(); ++pack) {
        // A prefab builder receives only the root object, so each pack registers its own builder.
        // The index is captured by value and therefore stays valid after the loop has ended.
        engine.Prefabs().Register(PipoloopPacks::PackButtonPrefab(static_cast<int>(pack)),
                                  [pack](platform::GameObject& root) { BuildPackButton(root, PipoloopPacks::kPacks[pack]); });
    }
}

}  // namespace games::pipoloop
