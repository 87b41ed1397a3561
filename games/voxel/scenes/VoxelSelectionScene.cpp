/*
 * Builds the screen on which a world is picked, plus the installer scene and the cell prefab that
 * go with it. The shipped worlds are turned into a list of configs, and the screen's controller
 * gets that list together with a scrolling grid and the name of the cell prefab. The registration
 * at the end ties each build function to its name, and the controller refers to the cell by that
 * same name.
 */
#include "games/voxel/scenes/VoxelSelectionScene.h"

#include <memory>

#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/runtime/VoxelInstaller.h"
#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/selection/WorldSelectionController.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/grids/ScrollingCellGrid.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "gamesframework/utilities/TransformExtensions.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace games::voxel {
namespace {

constexpr const char* kInstallerScene = "VoxelInstallerScene";
constexpr const char* kSelectionScene = "VoxelWorldSelection";
constexpr const char* kCellPrefab = "WorldSelectionCell";
constexpr const char* kConfirmClip = "Voxel/Sounds/Confirm";

// Applied on all four sides, so the icon ends up 32 units narrower and 32 units lower than its
// cell.
constexpr float kCellInset = 16.0f;  // canvas units
const platform::Color kBackgroundColor{0.45f, 0.78f, 0.98f, 1.0f};
const platform::Color kCellFrameColor{1.0f, 1.0f, 1.0f, 1.0f};

void BuildInstallerScene(platform::SceneBuilder& builder) { builder.AddInstaller<VoxelInstaller>(); }

// One config per shipped world, in the list's order.
std::shared_ptr<const WorldSelectionList> ShippedWorlds() {
    // Never null: without a world list the result is an empty list, and the screen is built with
    // no worlds to show.
    auto list = std::make_shared<WorldSelectionList>("VoxelWorlds");
    if (const std::shared_ptr<const VoxelWorldList> worlds = VoxelContent::Worlds()) {
        for (const VoxelWorldList::Entry& entry : worlds->worlds) {
            auto config = std::make_shared<WorldSelectionConfig>();
            // An entry without an icon still gets a config, with its icon left unset. The new
            // sprite covers the same rectangle of the same texture as the entry's own.
            if (entry.icon) config->_iconTextureAsset = platform::Sprite::Create(entry.icon->Texture(), entry.icon->TextureRect());
            config->_worldData = entry.worldData;
            list->_configs.push_back(std::move(config));
        }
    }
    return list;
}

// Adds a child that fills its parent; callers can then pull its edges in through the offsets.
platform::RectTransform& Stretched(platform::GameObject& parent, const char* name) {
    platform::RectTransform& rect = parent.AddChild(name).AddRectTransform();
    gamesframework::TransformExtensions::StretchInBothAxis(rect);
    return rect;
}

void BuildCamera(platform::SceneBuilder& builder) {
    platform::GameObject& object = builder.CreateObject("Main Camera");
    object.SetTag(platform::Camera::kMainCameraTag);
    auto& camera = object.AddComponent<platform::Camera>();
    camera.orthographic = true;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = kBackgroundColor;
}

// A canvas over the sky colour with one row of world buttons.
void BuildSelectionScreen(platform::SceneBuilder& builder) {
    BuildCamera(builder);
    auto& sounds = builder.CreateObject("WorldSelectionSounds").AddComponent<gamesframework::AudioDataCollection>();
    // A missing clip leaves the sound table without a "confirm" entry instead of adding an empty
    // one.
    if (std::shared_ptr<platform::AudioClip> confirm = VoxelContent::Clip(kConfirmClip)) sounds.Sounds.emplace_back("confirm", confirm);

    platform::GameObject& canvas = builder.CreateObject("WorldSelectionCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);

    // The result holds references to the grid's parts, whose addresses are handed to the
    // controller below.
    const gamesframework::ScrollingCellGrid cells = gamesframework::MakeScrollingCellGrid(canvas, 1);

    auto& selection = builder.CreateObject("WorldSelection").AddComponent<WorldSelectionController>();
    selection._cellAnchor = &cells.cellAnchor;
    selection._cellGrid = &cells.grid;
    selection._viewRect = &cells.viewport;
    selection._content = &cells.content;
    // Looked up by name, so it has to stay the name under which BuildWorldCell is registered.
    selection._cellPrefab = kCellPrefab;
    selection._worldsList = ShippedWorlds();
}

// A white frame with the world's icon inside; the whole cell is the button.
void BuildWorldCell(platform::GameObject& root) {
    platform::RectTransform& rect = root.AddRectTransform();
    auto& frame = root.AddComponent<platform::Image>();
    frame.color = kCellFrameColor;
    auto& button = root.AddComponent<platform::Button>();
    button.targetGraphic = &frame;

    platform::RectTransform& icon = Stretched(root, "IconImage");
    icon.SetOffsetMin({kCellInset, kCellInset});
    // The upper corner is measured inward from the parent's far corner, hence the negative values.
    icon.SetOffsetMax({-kCellInset, -kCellInset});
    auto& iconImage = icon.GetGameObject().AddComponent<platform::Image>();
    iconImage.preserveAspect = true;
    // Lets touches pass the icon and land on the frame, which is the button's target graphic.
    iconImage.raycastTarget = false;

    auto& cell = root.AddComponent<WorldSelectionCell>();
    cell._uiButton = &button;
    cell._parentAnimator = &rect;
    cell.iconImage = &iconImage;
}

}  // namespace

// Only function pointers are handed over here; the objects come into being when a builder is run.
void RegisterVoxelSelectionScenes(platform::Engine& engine) {
    engine.Scenes().Register(kInstallerScene, &BuildInstallerScene);
    engine.Scenes().Register(kSelectionScene, &BuildSelectionScreen);
    engine.Prefabs().Register(kCellPrefab, &BuildWorldCell);
}

}  // namespace games::voxel
