/*
 * Builds the memory game's installer scene, its pack selection scene and the cell prefab in code,
 * and registers their builders with the engine by name. The installer scene supplies the pack
 * list, the factories and the session object. The pack scene sets up camera, sounds, canvas and
 * grid, then hands the grid's parts to the selector together with the prefab's name. The cell
 * builder lays out a button and connects its press to MemoryPackCell::OpenSceneAction.
 */
#include "games/memory/MemoryPackScenes.h"

#include <memory>

#include "games/memory/MemoryCamera.h"
#include "games/memory/MemoryContent.h"
#include "games/memory/MemoryInstaller.h"
#include "games/memory/MemoryPackCell.h"
#include "games/memory/MemoryPackInstaller.h"
#include "games/memory/MemorySelectorController.h"
#include "games/memory/MemorySession.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/grids/ScrollingCellGrid.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::memory {
namespace {

// Must stay equal to the name that MemoryHandler::GameInstallerScene returns.
constexpr const char* kInstallerScene = "MemoryInstallerScene";
constexpr const char* kPackScene = "MemoryPackSelection";
// Used both to register the prefab and to tell the selector which one to use, so the two cannot
// drift apart.
constexpr const char* kCellPrefab = "MemoryPackCell";
constexpr const char* kConfirmClip = "Memory/Sounds/Confirm";

constexpr float kCellInset = 12.0f;  // canvas units
constexpr float kNameHeight = 60.0f;
const platform::Color kBackgroundColor{0.42f, 0.75f, 0.93f, 1.0f};
const platform::Color kCellFrameColor{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kPackNameColor{0.2f, 0.2f, 0.3f, 1.0f};

void BuildInstallerScene(platform::SceneBuilder& builder) {
    // An entry's name becomes the content label its pictures are loaded under, and its
    // analyticsName is also the text on the cell. The packs are fetched in this order.
    builder.AddInstaller<MemoryInstaller>().memoryPacks = {
        {"memory_animals", "Animals"},
        {"memory_food", "Food"},
        {"memory_vehicles", "Vehicles"},
    };
    // The repository bound here also needs the IMemoryPacksContainer that MemoryInstaller binds,
    // so the scene needs both installers.
    builder.AddInstaller<MemoryPackInstaller>();
    builder.CreateObject("MemorySession").AddComponent<MemorySession>();
}

// A UI child covering its parent.
platform::RectTransform& Stretched(platform::GameObject& parent, const char* name) {
    // Anchors on opposite corners with zero offsets make the child follow the parent's size.
    // Callers then move single edges by changing an anchor or an offset.
    platform::RectTransform& rect = parent.AddChild(name).AddRectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return rect;
}

void BuildSoundTable(platform::SceneBuilder& builder) {
    auto& sounds = builder.CreateObject("MemoryPackSounds").AddComponent<gamesframework::AudioDataCollection>();
    // When the clip is not found, the table simply gets no "confirm" entry instead of one holding
    // null.
    if (std::shared_ptr<platform::AudioClip> confirm = MemoryContent::Clip(kConfirmClip)) sounds.Sounds.emplace_back("confirm", confirm);
}

// Canvas > ScrollView (ScrollRect) > Viewport (RectMask2D) > Content > CellAnchor (the cell grid).
void BuildPackScreen(platform::SceneBuilder& builder) {
    MakeMemoryCamera(builder, kBackgroundColor);
    BuildSoundTable(builder);

    platform::GameObject& canvas = builder.CreateObject("MemoryPackCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);

    const gamesframework::ScrollingCellGrid cells = gamesframework::MakeScrollingCellGrid(canvas, 2);

    // The selector finds nothing by itself here: the grid's parts and the prefab name are assigned
    // from outside, after the grid exists.
    auto& selector = builder.CreateObject("MemorySelector").AddComponent<MemorySelectorController>();
    selector.CellAnchor = &cells.cellAnchor;
    selector.CellGrid = &cells.grid;
    selector.ViewRect = &cells.viewport;
    selector.Content = &cells.content;
    selector.CellPrefab = kCellPrefab;
}

// A frame with the thumbnail inside and the pack's name along the bottom; the whole cell is the button.
void BuildPackCell(platform::GameObject& root) {
    platform::RectTransform& rect = root.AddRectTransform();
    auto& frame = root.AddComponent<platform::Image>();
    frame.color = kCellFrameColor;
    auto& button = root.AddComponent<platform::Button>();
    button.targetGraphic = &frame;

    // Above the name strip, inside the frame.
    platform::RectTransform& icon = Stretched(root, "IconImage");
    // Offsets count from the parent's corners, so the upper ones are negative to move inwards. In
    // a cell of 300 by 360 the icon area runs from 12 to 288 across and from 60 to 348 up, which
    // is 276 by 288.
    icon.SetOffsetMin({kCellInset, kNameHeight});
    icon.SetOffsetMax({-kCellInset, -kCellInset});
    auto& iconImage = icon.GetGameObject().AddComponent<platform::Image>();
    iconImage.preserveAspect = true;
    // Keeps the picture from catching the pointer, so that a press on it reaches the frame, the
    // button's graphic. The label does the same.
    iconImage.raycastTarget = false;

    platform::RectTransform& label = Stretched(root, "PackName");
    // Puts the upper anchors on the bottom edge too, so the height no longer follows the parent:
    // the top offset alone makes a strip of 60 units across the full width.
    label.SetAnchorMax({1.0f, 0.0f});
    label.SetOffsetMax({0.0f, kNameHeight});
    auto& packName = label.GetGameObject().AddComponent<platform::Text>();
    packName.fontSize = 36;
    packName.alignment = platform::TextAnchor::MiddleCenter;
    packName.color = kPackNameColor;
    packName.raycastTarget = false;

    auto& cell = root.AddComponent<MemoryPackCell>();
    // The cell is added last because it is wired to the button, rect, image and text made above.
    cell._uiButton = &button;
    cell._parentAnimator = &rect;
    cell.IconImage = &iconImage;
    cell.PackName = &packName;
    // The action holds a Ref and checks it on each press, so it does nothing once the cell is
    // gone.
    cell.SetOnUnlockPressAction([self = platform::Ref<MemoryPackCell>(&cell)] {
        if (MemoryPackCell* pressed = self.Get()) pressed->OpenSceneAction();
    });
}

}  // namespace

// Only stores the builder functions under their names. It has to run before a scene or the prefab
// is requested by name.
void RegisterMemoryPackScenes(platform::Engine& engine) {
    engine.Scenes().Register(kInstallerScene, &BuildInstallerScene);
    engine.Scenes().Register(kPackScene, &BuildPackScreen);
    engine.Prefabs().Register(kCellPrefab, &BuildPackCell);
}

}  // namespace games::memory
