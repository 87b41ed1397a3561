/*
 * Builds the colouring editor's scene in code and opens it on a chosen drawing.
 * ColoringEditorOpener::Update is polled: it waits for the selection scene, stores the drawing as
 * the world data and starts the load; BuildEditorScene then reads that same world data, so it must
 * be set before the load. The scene is made in order of need: HUD and palettes, player, loading
 * cover, world controller, and last the buttons and dialogs that call the controller. Button
 * actions reach the controller through a reference that reads as null once it is gone.
 */
#include "games/voxel/scenes/VoxelEditorScene.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "games/voxel/character/FlyButtonHandler.h"
#include "games/voxel/character/JumpButtonHandler.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/content/VoxelWorldList.h"
#include "games/voxel/editor/VoxelColoringEditorPlayerSkills.h"
#include "games/voxel/editor/VoxelColoringEditorToolSelectionWrapper.h"
#include "games/voxel/editor/VoxelColoringEditorWorldController.h"
#include "games/voxel/scenes/FirstPersonPlayerRecipes.h"
#include "games/voxel/scenes/VoxelWorldScenes.h"
#include "games/voxel/terrain/VoxelColoringTerrainGenerator.h"
#include "games/voxel/terrain/VoxelPainterTerrainGenerator.h"
#include "games/voxel/ui/EventSystemChecker.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/BlockTypes.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/worlds/WorldBoundingsAdjustment.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::voxel {
namespace {

// The opener looks this scene up by name and takes the game scene manager from its container.
constexpr const char* kSelectionScene = "VoxelWorldSelection";
// The game's loading screen while a scene change runs.
constexpr const char* kGameLoadingScreen = "GameLoadingScreen";
constexpr const char* kResetPicture = "Voxel/Editor/Reset";
constexpr const char* kSwapPicture = "Voxel/Editor/Swap";
constexpr const char* kRemoveNumbersPicture = "Voxel/Editor/RemoveNumbers";
constexpr const char* kRemoveLightsPicture = "Voxel/Editor/RemoveLights";

// The canvases stack by these numbers, the higher drawn over the lower: the loading cover hides
// the HUD, and a dialog lies over both.
constexpr int kHudSortingOrder = 0;
constexpr int kCoverSortingOrder = 1;
constexpr int kDialogSortingOrder = 2;
constexpr float kButtonSize = 112.0f;
constexpr float kMovementPanelWidth = 190.0f;
// Standing on the painter ground, which is two blocks high.
constexpr float kPainterStartHeight = 3.0f;
constexpr float kButtonGap = 16.0f;
constexpr int kButtonFontSize = 22;
constexpr int kDialogFontSize = 34;
const platform::Color kLabelColor{0.1f, 0.1f, 0.2f, 1.0f};
const platform::Color kDialogColor{1.0f, 1.0f, 1.0f, 0.92f};
const platform::Color kShadeColor{0.0f, 0.0f, 0.0f, 0.45f};
const platform::Color kYesColor{0.45f, 0.85f, 0.3f, 1.0f};
const platform::Color kNoColor{0.95f, 0.45f, 0.4f, 1.0f};

// Both anchors are the same point, so the rectangle keeps its size at any canvas size and its
// position counts from that point of the parent.
platform::RectTransform& AddRect(platform::GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    platform::RectTransform& rect = parent.AddChild(name).AddRectTransform();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

platform::Text& AddLabel(platform::GameObject& parent, const std::string& text, int fontSize, glm::vec2 position, glm::vec2 size) {
    platform::RectTransform& rect = AddRect(parent, "Label", {0.5f, 0.5f}, position, size);
    auto& label = rect.GetGameObject().AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = kLabelColor;
    label.alignment = platform::TextAnchor::MiddleCenter;
    // The text lies over buttons; if it took touches, a tap on the words would not land on the
    // button's own picture.
    label.raycastTarget = false;
    return label;
}

// Turns an existing rectangle into a button by adding an image and a button component to its
// object. The picture may be shared between buttons, since the tint is set on the image and not on
// the sprite.
platform::Button& AddButton(platform::RectTransform& rect, std::shared_ptr<platform::Sprite> picture, platform::Color tint,
                            std::function<void()> action) {
    auto& image = rect.GetGameObject().AddComponent<platform::Image>();
    image.sprite = std::move(picture);
    image.color = tint;
    image.preserveAspect = true;
    auto& button = rect.GetGameObject().AddComponent<platform::Button>();
    button.targetGraphic = &image;
    button.OnClick().AddListener(std::move(action));
    return button;
}

// A handler of the controller, for a button; nothing once the controller has gone.
std::function<void()> Handler(VoxelColoringEditorWorldController& controller, void (VoxelColoringEditorWorldController::*handler)()) {
    // The returned function holds a reference and a member pointer, so it can be stored in a
    // listener that outlives the controller.
    return [target = platform::Ref<VoxelColoringEditorWorldController>(&controller), handler] {
        if (target) (target.Get()->*handler)();
    };
}

// One row of the table in BuildEditButtons: object name, picture key, caption and the controller
// method a click calls.
struct EditButton {
    const char* name;
    const char* picture;
    const char* label;
    void (VoxelColoringEditorWorldController::*handler)();
};

// The column of batch-edit buttons at the top right, each a picture over a short text.
void BuildEditButtons(platform::GameObject& hud, VoxelColoringEditorWorldController& controller) {
    // Reset and number removal are bound here to the methods that show a question; ResetColor and
    // RemoveAllNumberedBlocks are bound to the yes buttons of the dialogs. The other two entries
    // have no dialog.
    const EditButton buttons[] = {
        {"ResetButton", kResetPicture, "Reset", &VoxelColoringEditorWorldController::ShowPopup},
        {"SwapButton", kSwapPicture, "Swap", &VoxelColoringEditorWorldController::SwapColor},
        {"RemoveNumbersButton", kRemoveNumbersPicture, "No numbers", &VoxelColoringEditorWorldController::ShowNumberRemovalConfirmation},
        {"RemoveLightsButton", kRemoveLightsPicture, "No lights", &VoxelColoringEditorWorldController::RemoveLightBlocks},
    };
    // Centre of the first button, counted down from the top edge: -16 - 56 = -72. With the step of
    // 112 + 16 + 28 = 156 the next ones are at -228, -384 and -540.
    float y = -kButtonGap - kButtonSize * 0.5f;
    for (const EditButton& entry : buttons) {
        platform::RectTransform& rect =
            AddRect(hud, entry.name, {1.0f, 1.0f}, {-kButtonGap - kButtonSize * 0.5f, y}, {kButtonSize, kButtonSize});
        AddButton(rect, VoxelContent::Sprite(entry.picture), {1.0f, 1.0f, 1.0f, 1.0f}, Handler(controller, entry.handler));
        // Centred 60 below the button's centre, so the caption overlaps the lower edge by 10 and
        // hangs 18 below it; the extra 28 in the step makes room for it.
        AddLabel(rect.GetGameObject(), entry.label, kButtonFontSize, {0.0f, -kButtonSize * 0.5f - 4.0f}, {kButtonSize * 1.6f, 28.0f});
        y -= kButtonSize + kButtonGap + 28.0f;
    }
}

// A question over a shaded screen with a yes and a no button; off until shown.
platform::GameObject& BuildDialog(platform::GameObject& canvas, const char* name, const std::string& question, std::function<void()> yes,
                                  std::function<void()> no) {
    platform::GameObject& dialog = canvas.AddChild(name);
    platform::RectTransform& shade = dialog.AddRectTransform();
    shade.SetAnchorMin({0.0f, 0.0f});
    shade.SetAnchorMax({1.0f, 1.0f});
    shade.SetSizeDelta({0.0f, 0.0f});
    // The shade covers the whole canvas and, as an image, takes the touches, so nothing under an
    // open dialog can be pressed.
    dialog.AddComponent<platform::Image>().color = kShadeColor;

    platform::RectTransform& box = AddRect(dialog, "Box", {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 300.0f});
    box.GetGameObject().AddComponent<platform::Image>().color = kDialogColor;
    AddLabel(box.GetGameObject(), question, kDialogFontSize, {0.0f, 60.0f}, {580.0f, 120.0f});
    // One picture serves both buttons; only the tint tells them apart.
    const std::shared_ptr<platform::Sprite> disc = VoxelContent::Sprite(VoxelContent::kJoystickKnob);
    platform::RectTransform& yesRect = AddRect(box.GetGameObject(), "YesButton", {0.5f, 0.5f}, {-130.0f, -70.0f}, {180.0f, 100.0f});
    AddButton(yesRect, disc, kYesColor, std::move(yes));
    AddLabel(yesRect.GetGameObject(), "Yes", kDialogFontSize, {0.0f, 0.0f}, {180.0f, 100.0f});
    platform::RectTransform& noRect = AddRect(box.GetGameObject(), "NoButton", {0.5f, 0.5f}, {130.0f, -70.0f}, {180.0f, 100.0f});
    AddButton(noRect, disc, kNoColor, std::move(no));
    AddLabel(noRect.GetGameObject(), "No", kDialogFontSize, {0.0f, 0.0f}, {180.0f, 100.0f});
    // Switched off once all children are in place. The caller keeps the returned object and hands
    // it to the controller, which needs it to show the dialog.
    dialog.SetActive(false);
    return dialog;
}

// The number, material and colour palettes, stacked along the bottom edge in that order from below.
VoxelColoringEditorToolSelectionWrapper& BuildEditorPalettes(platform::GameObject& hud) {
    // The palettes have no background picture; the arrow is shared by all three.
    const ToolSelectionPictures pictures{.background = nullptr, .arrow = VoxelContent::Sprite(VoxelContent::kPaletteArrow)};
    const std::shared_ptr<platform::Sprite> swatch = VoxelContent::Sprite(VoxelContent::kColorSwatch);
    // The number palette starts on block One and the other two on Unknown, so at the start a
    // single palette has a numbered block chosen.
    ToolSelectionSettings numbered = ColoringToolSelectionSettings();
    numbered.initialBlockType = BlockType::One;
    numbered.selectedBlockAfterInit = BlockType::One;
    ToolSelectionSettings coloured = ColoringToolSelectionSettings();
    coloured.initialBlockType = BlockType::Unknown;
    coloured.selectedBlockAfterInit = BlockType::Unknown;
    ToolSelectionSettings materials;
    materials.initialBlockType = BlockType::Unknown;
    materials.selectedBlockAfterInit = BlockType::Unknown;

    int row = 0;
    // Names a palette and lifts it to the next row; the counter is captured by reference, so the
    // order of the calls is the order of the rows.
    const auto place = [&row](ToolSelectionController& palette, const char* name, const ToolSelectionSettings& settings) {
        palette.GetGameObject().SetName(name);
        platform::RectTransform& rect = *palette.GetGameObject().GetRectTransform();
        // Row 0 sits one padding above the edge. With a padding of 10 and cells of 100, for
        // example, the rows are at 10, 140 and 270. The height comes from the palette's own
        // settings, so changing one palette's cell size moves that row and not the others.
        rect.SetAnchoredPosition(
            {rect.AnchoredPosition().x, settings.padding + static_cast<float>(row++) * (settings.cellSize + 3.0f * settings.padding)});
        // Clear of the movement buttons at the bottom right.
        rect.SetOffsetMax({-kMovementPanelWidth, rect.OffsetMax().y});
    };
    auto& numbers = BuildPalette<VoxelColoringEditorToolSelectionController>(hud, pictures, numbered);
    // The number and colour palettes draw their blocks from this swatch; the material palette is
    // not given one.
    numbers._blockSpriteBase = swatch;
    place(numbers, "NumberPalette", numbered);
    auto& regular = BuildPalette<VoxelColoringEditorNormalToolSelector>(hud, pictures, materials);
    place(regular, "MaterialPalette", materials);
    auto& colors = BuildPalette<VoxelColoringEditorColorToolSelector>(hud, pictures, coloured);
    colors._blockSpriteBase = swatch;
    place(colors, "ColorPalette", coloured);

    // The wrapper gets an object of its own and joins the three palettes; the skills and the
    // controller are given the wrapper, not the single palettes.
    auto& wrapper = hud.AddChild("EditorPalettes").AddComponent<VoxelColoringEditorToolSelectionWrapper>();
    wrapper._numberToolSelection = &numbers;
    wrapper._regularToolSelection = &regular;
    wrapper._colorToolSelection = &colors;
    return wrapper;
}

// The floor under a painter model; the controller sizes and places it.
platform::BoxCollider& BuildPainterFloor(platform::SceneBuilder& builder) {
    // A root object of its own, so that sizing and placing the floor does not touch the world's
    // transform.
    platform::GameObject& floor = builder.CreateObject("PainterFloor");
    // Its collider's z is the world's up.
    floor.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    return floor.AddComponent<platform::BoxCollider>();
}

// The drawing's walls, which the author's taps pass through.
WorldBoundingsAdjustment& BuildEditorWalls(platform::SceneBuilder& builder) {
    // The walls are the same as in the colouring game; just the layer of their colliders is
    // changed afterwards, which leaves the shared recipe as it is.
    WorldBoundingsAdjustment& walls = BuildColoringWalls(builder);
    for (platform::Collider* collider : walls.GetGameObject().GetComponentsInChildren<platform::Collider>(true)) {
        collider->GetGameObject().SetLayer(platform::LayerMask::kIgnoreRaycast);
    }
    return walls;
}

void BuildEditorScene(platform::SceneBuilder& builder) {
    // Null when no world data is set or when it is of another kind. The scene is still built then:
    // the player keeps the position it was created with, and the controller gets a null
    // configuration.
    const auto drawing = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(BaseWorldController::WorldData());
    builder.CreateObject("EventSystemChecker").AddComponent<EventSystemChecker>();
    builder.CreateObject("BlockTypes").AddComponent<BlockTypes>();

    platform::GameObject& hud = builder.CreateObject("VoxelHUDCanvas");
    hud.AddRectTransform();
    gamesframework::MakeShellCanvas(hud, kHudSortingOrder);
    // Has to come before the other HUD widgets: it fills the canvas, and built later it would lie
    // over them and take their touches.
    VoxelInputEvents& gestures = BuildGestureArea(hud);
    VoxelColoringEditorToolSelectionWrapper& palettes = BuildEditorPalettes(hud);
    LongPressFeedBackController& ring = BuildStickRing(hud);
    BuildJoystick(hud);
    const MovementPanels panels = BuildMovementPanels(hud, MovementPanelPictures::FromContent());

    // Matched by position: gestures, ring, palette, skills. The palette is null because the
    // editor's skills work with the wrapper of three palettes, set further down.
    const FirstPersonPlayerParts parts{&gestures, &ring, nullptr, &AddSkills<VoxelColoringEditorPlayerSkills>};
    const FirstPersonPlayer player = BuildFirstPersonPlayer(builder, parts);
    // Replaces the layer the player recipe has set, so this line must stay after the call that
    // builds the player.
    player.player->SetLayer(VoxelColoringEditorPlayerSkills::kJumpBodyLayer);
    if (drawing && drawing->IsVoxelPainter()) {
        // A painter drawing's pose is its camera's, outside the world: the author starts on the ground
        // at the middle of the front edge, facing the model.
        const float middle = static_cast<float>(drawing->WorldSize().x * Chunk::Size) * 0.5f;
        // For a world 3 chunks wide and an assumed chunk size of 16, the middle is 24. The
        // position is the capsule's centre: with the default half height of 0.85 the feet start at
        // 2.15, a little above the ground.
        player.player->GetTransform().SetPosition({middle, kPainterStartHeight, 1.0f});
    } else if (drawing) {
        // Other drawings carry a pose inside the world, so position and orientation are taken as
        // stored.
        player.player->GetTransform().SetPosition(drawing->SpawnPosition());
        player.player->GetTransform().SetEulerAngles(drawing->SpawnOrientation());
    }
    // The cast is unchecked and holds because the parts above name AddSkills for exactly this
    // type; change the two together.
    auto* skills = static_cast<VoxelColoringEditorPlayerSkills*>(player._character);
    skills->_wrapper = &palettes;

    // A separate canvas over the HUD, so the loading screen covers the controls as well as the
    // world.
    platform::GameObject& cover = builder.CreateObject("VoxelWorldCanvas");
    cover.AddRectTransform();
    gamesframework::MakeShellCanvas(cover, kCoverSortingOrder);
    LoadingScreenController& loadingScreen = BuildLoadingScreen(cover, {});

    platform::GameObject& world = builder.CreateObject("VoxelWorld");
    // Added late because it is given the player, the palettes, the loading screen and the panels,
    // all of which have to exist first.
    auto& controller = world.AddComponent<VoxelColoringEditorWorldController>();
    controller._chunkPrefab = kChunkPrefab;
    controller._worldTransform = &world.GetTransform();
    controller._loadingScreen = &loadingScreen;
    controller._player = &player.player->GetTransform();
    controller.character = skills;
    controller.toolSelectionController = &palettes;
    controller.colorConfiguration = drawing;
    // Both terrain generators, the floor and the walls are made whatever the kind of drawing is;
    // the scene makes no choice between them here.
    controller.painterTerrainGenerator = &builder.CreateObject("PainterTerrain").AddComponent<VoxelPainterTerrainGenerator>();
    controller.coloringTerrainGenerator = &builder.CreateObject("ColoringTerrain").AddComponent<VoxelColoringTerrainGenerator>();
    controller.painterFloor = &BuildPainterFloor(builder);
    controller.worldBoundings = &BuildEditorWalls(builder);
    controller.jump = panels.jumpMode;
    controller.fly = panels.flyMode;
    controller.playerBody = player.player;
    // The panels were built without actions for their switches, as the controller did not exist
    // yet; here each switch gets its own.
    panels.flySwitch->OnClick().AddListener(Handler(controller, &VoxelColoringEditorWorldController::FlyEnable));
    panels.walkSwitch->OnClick().AddListener(Handler(controller, &VoxelColoringEditorWorldController::JumpEnable));
    BuildEditButtons(hud, controller);

    platform::GameObject& dialogs = builder.CreateObject("VoxelEditorDialogs");
    dialogs.AddRectTransform();
    gamesframework::MakeShellCanvas(dialogs, kDialogSortingOrder);
    // Yes runs the change and No the closing method. The controller also receives the dialog, and
    // both dialogs share one canvas above everything else in this scene.
    controller.popup = &BuildDialog(dialogs, "ResetPopup", "Turn every colour back into its number?",
                                    Handler(controller, &VoxelColoringEditorWorldController::ResetColor),
                                    Handler(controller, &VoxelColoringEditorWorldController::ClosePopup));
    controller.numberRemovalPopup = &BuildDialog(dialogs, "NumberRemovalPopup", "Remove every numbered block?",
                                                 Handler(controller, &VoxelColoringEditorWorldController::RemoveAllNumberedBlocks),
                                                 Handler(controller, &VoxelColoringEditorWorldController::CloseNumberRemovalConfirmation));
}

}  // namespace

// Only stores the builder function under the scene's name; the objects are made when that scene is
// built, from the world data set at that time.
void RegisterVoxelEditorScene(platform::Engine& engine) { engine.Scenes().Register(kColoringEditorScene, &BuildEditorScene); }

// Walks the world list in order and returns the first colouring drawing with the wanted id.
// Entries without data or of another kind fail the cast and are skipped; null means there is no
// list or no match.
std::shared_ptr<const VoxelColoringColorNumberData> ColoringEditorOpener::FindDrawing() const {
    const std::shared_ptr<const VoxelWorldList> worlds = VoxelContent::Worlds();
    if (!worlds) return nullptr;
    for (const VoxelWorldList::Entry& entry : worlds->worlds) {
        auto drawing = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(entry.worldData);
        if (drawing && drawing->DrawingID() == drawingId_) return drawing;
    }
    return nullptr;
}

// Meant to be called again and again: each call moves the state on as far as it can without
// blocking. Waiting leads to Opening or Failed, Opening to Open or back to Waiting.
ColoringEditorOpener::State ColoringEditorOpener::Update() {
    if (state_ == State::Opening && loading_->IsDone()) {
        // A load that ended without success goes back to Waiting, and the same call carries on
        // below, so a new attempt can start at once.
        state_ = loading_->Result() ? State::Open : State::Waiting;
        loading_.reset();
    }
    // Opening, Open and Failed end the call here, so a second load is not started while one runs,
    // and a failure is not tried again.
    if (state_ != State::Waiting) return state_;
    platform::Scene* selection = platform::Engine::Current().GetSceneManager().GetSceneByName(kSelectionScene);
    // A selection scene without a container cannot supply the scene manager yet, and a visible
    // loading screen means a scene change is still running. Both are passing conditions, so the
    // state stays Waiting.
    if (selection == nullptr || selection->GetContainer() == nullptr || platform::GameObject::Find(kGameLoadingScreen) != nullptr) {
        return state_;
    }
    auto* sceneManager = selection->GetContainer()->TryResolve<gamesframework::IGameSceneManager>();
    if (sceneManager == nullptr) return state_;
    // A drawing given directly wins over the search by id.
    const std::shared_ptr<const VoxelColoringColorNumberData> drawing = drawing_ ? drawing_ : FindDrawing();
    if (!drawing) {
        // Unlike the conditions above this one is final, so the reason is kept for the caller to
        // read.
        error_ = "no drawing '" + drawingId_ + "' in the voxel world list";
        return state_ = State::Failed;
    }
    // Must come before the load, because the scene's builder reads the world data to place the
    // player and configure the controller.
    BaseWorldController::SetWorldData(drawing);
    loading_ = sceneManager->LoadGameScene(kColoringEditorScene, true, false);
    return state_ = State::Opening;
}

}  // namespace games::voxel
