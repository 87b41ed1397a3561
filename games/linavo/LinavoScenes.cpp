/*
 * Registers the game's scenes and prefabs with the engine. The first RegisterLinavoScenes loads
 * the level list and falls back to an empty one; the second turns the list into level-select
 * records and stores them in the builders that need them. Those builders run later, when a scene
 * or prefab is asked for, so what they use is captured by shared pointer. The installer scene
 * holds the manager, the menu leads to level select, and level select fills its grid from a button
 * prefab found by name.
 */
#include "games/linavo/LinavoScenes.h"

#include <string>
#include <utility>

#include "games/linavo/LevelButtonScript.h"
#include "games/linavo/LevelSelectLoader.h"
#include "games/linavo/LinavoContent.h"
#include "games/linavo/LinavoGameManager.h"
#include "games/linavo/LinavoInstaller.h"
#include "games/linavo/LinavoLevelList.h"
#include "games/linavo/LinavoLevelScene.h"
#include "games/linavo/SelectLevel.h"
#include "games/linavo/StarPainter.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/buttons/LockableButton.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/assets/AudioClip.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/EngineLog.h"

namespace games::linavo {
namespace {

// Names both the registered prefab and the object in the installer scene; BuildManager sets up the
// two alike.
constexpr const char* kManagerPrefab = "LinavoGameManager";
constexpr const char* kLevelButtonPrefab = "LinavoLevelButton";
// Tied to the panel and cell sizes in BuildLevelSelect: six cells of 230 and five gaps of 36 make
// 1560, the panel's exact width.
constexpr int kGridColumns = 6;
const platform::Color kTitleColor{0.95f, 0.45f, 0.1f, 1.0f};
const platform::Color kTotalColor{0.25f, 0.2f, 0.55f, 1.0f};
const platform::Color kNumberColor{1.0f, 1.0f, 1.0f, 1.0f};

void BuildManager(platform::GameObject& root, const std::shared_ptr<const gamesframework::LevelInfoList>& levels) {
    auto& manager = root.AddComponent<LinavoGameManager>();
    manager.levels = levels;
    manager.levelSelectScene.sceneName = kLinavoLevelSelectScene;
}

// The manager is an object of this scene, so it lives from the game's opening to its closing.
void BuildInstallerScene(platform::SceneBuilder& builder, const std::shared_ptr<const gamesframework::LevelInfoList>& levels) {
    platform::GameObject& manager = builder.CreateObject(kManagerPrefab);
    BuildManager(manager, levels);
    // The installer needs this reference before its InstallBindings runs; with an empty one it
    // binds no manager.
    builder.AddInstaller<LinavoInstaller>().gameManager = manager.GetComponent<LinavoGameManager>();
}

// The ball, the name and one big Play button to the levels.
void BuildMenu(platform::SceneBuilder& builder) {
    BuildLinavoBackdrop(builder);
    auto& sounds = builder.CreateObject("LinavoMenuSounds").AddComponent<gamesframework::AudioDataCollection>();
    sounds._bgm = LinavoContent::Sound("Linavo/Sounds/Music");
    platform::GameObject& canvas = builder.CreateObject("LinavoMenuCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);
    ShowText(PlaceChild(canvas, "Title", {{0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 280.0f}}).GetGameObject(), 220, kTitleColor).text =
        "Linavo";
    ShowPicture(PlaceChild(canvas, "MenuBall", {{0.5f, 0.5f}, {-330.0f, -110.0f}, {300.0f, 300.0f}}).GetGameObject(),
                LinavoContent::Picture("Linavo/Ball"));
    platform::GameObject& play = PlaceChild(canvas, "MenuPlayButton", {{0.5f, 0.5f}, {260.0f, -110.0f}, {360.0f, 360.0f}}).GetGameObject();
    ShowPicture(play, LinavoContent::Picture("Linavo/Play"));
    // Created before the button's listener, which keeps a reference to it and does nothing if the
    // loader is gone at the press.
    auto& loader = builder.CreateObject("LevelSelectLoader").AddComponent<LevelSelectLoader>();
    MakePressable(play).OnClick().AddListener([target = platform::Ref<LevelSelectLoader>(&loader)] {
        if (LevelSelectLoader* menu = target.Get()) menu->LoadLevelSelectScene();
    });
}

void BuildLevelSelect(platform::SceneBuilder& builder, const std::shared_ptr<const gamesframework::LevelInfoList>& levels) {
    BuildLinavoBackdrop(builder);
    auto& sounds = builder.CreateObject("LinavoLevelSelectSounds").AddComponent<gamesframework::AudioDataCollection>();
    // std::pair turns the string literals into const char*, so both entries have one type although
    // the texts differ in length. "Locked" must match the lockedSoundID set in BuildLevelButton.
    for (const auto& [id, address] : {std::pair{"confirm", "Linavo/Sounds/Confirm"}, std::pair{"Locked", "Linavo/Sounds/Locked"}}) {
        if (std::shared_ptr<platform::AudioClip> clip = LinavoContent::Sound(address)) sounds.Sounds.emplace_back(id, clip);
    }
    sounds._bgm = LinavoContent::Sound("Linavo/Sounds/Music");

    platform::GameObject& canvas = builder.CreateObject("LinavoLevelSelectCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);

    ShowPicture(PlaceChild(canvas, "TitleBall", {{0.5f, 1.0f}, {-330.0f, -140.0f}, {170.0f, 170.0f}}).GetGameObject(),
                LinavoContent::Picture("Linavo/Ball"));
    ShowText(PlaceChild(canvas, "Title", {{0.5f, 1.0f}, {60.0f, -140.0f}, {600.0f, 200.0f}}).GetGameObject(), 140, kTitleColor).text =
        "Linavo";
    ShowPicture(PlaceChild(canvas, "TotalStar", {{1.0f, 1.0f}, {-360.0f, -140.0f}, {120.0f, 120.0f}}).GetGameObject(),
                LinavoContent::Picture("Linavo/Star"));
    platform::Text& total =
        ShowText(PlaceChild(canvas, "TotalStars", {{1.0f, 1.0f}, {-170.0f, -140.0f}, {260.0f, 130.0f}}).GetGameObject(), 80, kTotalColor);

    platform::RectTransform& panel = PlaceChild(canvas, "LevelButtons", {{0.5f, 0.45f}, {0.0f, 0.0f}, {1560.0f, 620.0f}});
    auto& grid = panel.GetGameObject().AddComponent<platform::GridLayoutGroup>();
    // Two rows take 270 + 50 + 270 = 590 of the panel's 620 units, so twelve buttons fit; a third
    // row would need 910.
    grid.SetCellSize({230.0f, 270.0f});
    grid.SetSpacing({36.0f, 50.0f});
    grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(kGridColumns);

    auto& select = builder.CreateObject("LevelSelect").AddComponent<SelectLevel>();
    select.buttonPanel = &panel.GetGameObject();
    // The prefab's name, not an object: BuildLevelButton is registered under it.
    select.levelButtonPrefab = kLevelButtonPrefab;
    select.levelsList = levels;
    // Left without text here; SelectLevel gets the label to fill in.
    select.scoreText = &total;
}

// A round button with the level's number, three star slots below it and a lock over a locked one.
void BuildLevelButton(platform::GameObject& root) {
    platform::RectTransform& rect = root.AddRectTransform();
    // The face carries the picture, the press, the number and the lock. The stars hang on the root
    // beside it, so they are not part of the pressed object.
    platform::RectTransform& face = PlaceChild(root, "Face", {{0.5f, 1.0f}, {0.0f, -100.0f}, {200.0f, 200.0f}});
    platform::Image& background = ShowPicture(face.GetGameObject(), LinavoContent::Picture("Linavo/LevelOpen"));
    platform::Button& button = MakePressable(face.GetGameObject());
    platform::Text& number = ShowText(PlaceChild(face.GetGameObject(), "Number", UiBox::Fill()).GetGameObject(), 96, kNumberColor);
    platform::RectTransform& lock = PlaceChild(face.GetGameObject(), "Lock", {{0.5f, 0.5f}, {52.0f, -52.0f}, {96.0f, 96.0f}});
    ShowPicture(lock.GetGameObject(), LinavoContent::Picture("Linavo/Lock"));

    platform::RectTransform& row = PlaceChild(root, "Stars", {{0.5f, 0.0f}, {0.0f, 30.0f}, {210.0f, 64.0f}});
    auto& painter = row.GetGameObject().AddComponent<StarPainter>();
    painter.emptyStarSprite = LinavoContent::Picture("Linavo/StarEmpty");
    painter.paintedStarSprites = {LinavoContent::Picture("Linavo/Star")};
    auto& script = root.AddComponent<LevelButtonScript>();
    for (int i = 0; i < 3; ++i) {
        // Gives x = -70, 0 and 70; stars 64 wide leave gaps of 6 between them.
        const float x = (static_cast<float>(i) - 1.0f) * 70.0f;
        platform::Image& star = ShowPicture(
            PlaceChild(row.GetGameObject(), "Star" + std::to_string(i), {{0.5f, 0.5f}, {x, 0.0f}, {64.0f, 64.0f}}).GetGameObject(),
            painter.emptyStarSprite);
        // The painter and the script get the same three images in the same order, left to right.
        painter.stars.emplace_back(&star);
        script.stars.emplace_back(&star);
    }

    auto& lockable = root.AddComponent<gamesframework::LockableButton>();
    lockable._uiButton = &button;
    lockable._parentAnimator = &rect;
    lockable.lockedSoundID = "Locked";
    // Taken from the face as built, so a new button starts with the unlocked look and the script
    // can return to it after showing the locked sprite.
    script.unlockedSprite = background.sprite;
    script.lockedSprite = LinavoContent::Picture("Linavo/LevelLocked");
    script.painter = &painter;
    script.buttonText = &number;
    script.lockableButton = &lockable;
    script.buttonBg = &background;
    script.lockObj = &lock.GetGameObject();
}

}  // namespace

void RegisterLinavoScenes(platform::Engine& engine) {
    std::shared_ptr<const LinavoLevelList> levels;
    // Comes before the load below, which needs the reader for this data type.
    engine.Content().RegisterDataType(LinavoLevelList::kDataType, &LinavoLevelList::Read);
    try {
        // The cast checks nothing at run time; it relies on the load having been asked for this
        // very type.
        levels = std::static_pointer_cast<const LinavoLevelList>(
            engine.Content().LoadAssetNow(kLinavoLevelsAddress, platform::AssetType::Of<LinavoLevelList>()));
    } catch (const platform::ContentError& error) {
        platform::EngineLog::Warning(std::string("Linavo: the levels cannot be read; the game has none: ") + error.what());
    }
    // When nothing was loaded, an empty list still registers the menu and the level select, only
    // with no levels in them. It also keeps null from the overload below.
    RegisterLinavoScenes(engine, levels ? levels : std::make_shared<const LinavoLevelList>());
}

// The list must not be null, as it is used at once. Callers that already have levels can come
// straight here and skip the content system.
void RegisterLinavoScenes(platform::Engine& engine, std::shared_ptr<const LinavoLevelList> levels) {
    // One set of records serves the manager and the level select, so both number the levels alike.
    // Each lambda below holds its own shared pointer to it.
    const std::shared_ptr<const gamesframework::LevelInfoList> infos = levels->ToLevelInfos();
    engine.Scenes().Register(kLinavoInstallerScene, [infos](platform::SceneBuilder& builder) { BuildInstallerScene(builder, infos); });
    engine.Scenes().Register(kLinavoMenuScene, &BuildMenu);
    engine.Scenes().Register(kLinavoLevelSelectScene, [infos](platform::SceneBuilder& builder) { BuildLevelSelect(builder, infos); });
    engine.Prefabs().Register(kManagerPrefab, [infos](platform::GameObject& root) { BuildManager(root, infos); });
    engine.Prefabs().Register(kLevelButtonPrefab, &BuildLevelButton);
    // Moved away last, after the records have been made from it; the level scenes keep the list
    // alive from here on.
    RegisterLinavoLevelScenes(engine, std::move(levels));
}

}  // namespace games::linavo
