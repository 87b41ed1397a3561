/*
 * Builds the pack and card selection screens and their cells in code, and hands the builders to
 * the engine under fixed names. Each screen builder makes a canvas, a sound table and an empty
 * grid, then gives a selection controller the grid and the name of a cell prefab. Each cell
 * builder assembles the visible parts first and then points the cell component's fields at them.
 */
#include "games/coloringbook/ColoringBookPackScenes.h"

#include "games/coloringbook/ColoringBookCardCell.h"
#include "games/coloringbook/ColoringBookCardSelectionController.h"
#include "games/coloringbook/ColoringBookContent.h"
#include "games/coloringbook/ColoringBookInstallers.h"
#include "games/coloringbook/ColoringBookPackCell.h"
#include "games/coloringbook/ColoringBookPackSelectionController.h"
#include "games/coloringbook/ColoringBookWidgets.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/localization/LocalizeStringEvent.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::coloringbook {
namespace {

// kPackCell and kCardCell are each used twice, once to register the prefab and once as a
// controller's cellPrefab, so sharing the constant keeps both sides equal.
constexpr const char* kInstallerScene = "ColoringBookInstallerScene";
constexpr const char* kPackScene = "ColoringBookPackSelector";
constexpr const char* kPackCell = "ColoringBookPackCell";
constexpr const char* kCardCell = "ColoringBookCardCell";

const platform::Color kPackBackground{0.99f, 0.93f, 0.62f, 1.0f};
const platform::Color kCardBackground{0.78f, 0.90f, 0.99f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kInk{0.22f, 0.16f, 0.36f, 1.0f};

// The press sound of the cells.
void BuildSoundTable(platform::SceneBuilder& builder) {
    auto& sounds = builder.CreateObject("ColoringBookSelectionSounds").AddComponent<gamesframework::AudioDataCollection>();
    // Without the clip the table is still added, only with no entry for the default sound.
    if (std::shared_ptr<platform::AudioClip> confirm = ColoringBookContent::Clip("ColoringBook/Sounds/Confirm"))
        sounds.Sounds.emplace_back(gamesframework::TapAction::_defaultSoundID, confirm);
}

void BuildInstallerScene(platform::SceneBuilder& builder) {
    builder.AddInstaller<ColoringBookInstaller>();
    builder.AddInstaller<ColoringCardDataInstaller>();
    builder.AddInstaller<SceneLoaderInstaller>();
}

// The cells' grid in the middle of the screen.
platform::RectTransform& CellGrid(platform::GameObject& canvas, glm::vec2 cellSize, int columns, glm::vec2 shift) {
    // The parent area is 1800 by 900, centred on the canvas and moved by shift. Three 440-wide
    // pack cells with two 48 gaps take 3 * 440 + 2 * 48 = 1416, and three 400-wide card cells take
    // 1296, so both grids fit its width.
    platform::RectTransform& content = UiChild(canvas, "Content", Placement::At({0.5f, 0.5f}, {1800.0f, 900.0f}, shift));
    auto& grid = content.GetGameObject().AddComponent<platform::GridLayoutGroup>();
    grid.SetCellSize(cellSize);
    grid.SetSpacing({48.0f, 48.0f});
    // With a fixed count of 3 columns, a fourth cell starts a second row even if the area has
    // width to spare.
    grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(columns);
    grid.SetChildAlignment(platform::TextAnchor::MiddleCenter);
    return content;
}

void BuildPackScreen(platform::SceneBuilder& builder) {
    platform::GameObject& canvas = MakeSceneCanvas(builder, "ColoringBookPackCanvas", kPackBackground).canvas;
    BuildSoundTable(builder);
    platform::RectTransform& content = CellGrid(canvas, {440.0f, 560.0f}, 3, {0.0f, -20.0f});
    // The grid is still empty here; the controller makes the cells from the prefab name once the
    // packs list has loaded.
    auto& controller = builder.CreateObject("ColoringBookPackSelection").AddComponent<ColoringBookPackSelectionController>();
    controller.content = &content;
    controller.cellPrefab = kPackCell;
}

// A coloured card with the pack's icon, its name and its page count; the whole card is the button.
void BuildPackCell(platform::GameObject& root) {
    platform::RectTransform& rect = root.AddRectTransform();
    auto& back = root.AddComponent<platform::Image>();
    auto& button = root.AddComponent<platform::Button>();
    button.targetGraphic = &back;

    // The insets leave 150 units free at the bottom for the two text lines, which reach up to 146.
    // In a 440 by 560 cell the panel is 392 wide and 560 - 150 - 24 = 386 high.
    platform::RectTransform& panel = UiChild(root, "IconPanel", {{0, 0}, {1, 1}, {24, 150}, {-24, -24}});
    // The panel and the icon ignore raycasts so that a press on them lands on the card's own
    // image, which is the button's graphic.
    AddImage(panel, nullptr, {1.0f, 1.0f, 1.0f, 0.85f}).raycastTarget = false;
    platform::RectTransform& icon = UiChild(panel.GetGameObject(), "IconImage", Placement::Filling(20.0f));
    platform::Image& iconImage = AddImage(icon, nullptr);
    iconImage.raycastTarget = false;

    platform::RectTransform& name = UiChild(root, "PackName", {{0, 0}, {1, 0}, {0, 66}, {0, 146}});
    AddLabel(name, 60, kWhite);
    name.GetGameObject().AddComponent<platform::Outline>().effectColor = kInk;
    auto& localized = name.GetGameObject().AddComponent<platform::LocalizeStringEvent>();

    platform::RectTransform& count = UiChild(root, "CardNumber", {{0, 0}, {1, 0}, {0, 12}, {0, 70}});
    platform::Text& countText = AddLabel(count, 40, kInk);

    auto& cell = root.AddComponent<ColoringBookPackCell>();
    cell._uiButton = &button;
    cell._parentAnimator = &rect;
    cell.iconImage = &iconImage;
    cell.packImage = &back;
    cell.cardNumber = &countText;
    cell.localizePackNameEvent = &localized;
    // The action is stored in the very cell it calls, so it holds a Ref rather than a plain
    // pointer; when Get gives null the press does nothing.
    cell.SetOnUnlockPressAction([self = platform::Ref<ColoringBookPackCell>(&cell)] {
        if (ColoringBookPackCell* pressed = self.Get()) pressed->OpenCards();
    });
}

void BuildCardScreen(platform::SceneBuilder& builder) {
    platform::GameObject& canvas = MakeSceneCanvas(builder, "ColoringBookCardCanvas", kCardBackground).canvas;
    BuildSoundTable(builder);
    platform::RectTransform& title = UiChild(canvas, "PackTitle", {{0, 1}, {1, 1}, {300, -150}, {-300, -30}});
    AddLabel(title, 84, kWhite);
    title.GetGameObject().AddComponent<platform::Outline>().effectColor = kInk;
    auto& titleText = title.GetGameObject().AddComponent<platform::LocalizeStringEvent>();

    platform::RectTransform& content = CellGrid(canvas, {400.0f, 300.0f}, 3, {0.0f, -70.0f});
    auto& controller = builder.CreateObject("ColoringBookCardSelection").AddComponent<ColoringBookCardSelectionController>();
    controller.content = &content;
    controller.cellPrefab = kCardCell;
    controller.localizePackNameEvent = &titleText;
}

// A white frame with the page's icon and, over it, the last painting of the page.
void BuildCardCell(platform::GameObject& root) {
    platform::RectTransform& rect = root.AddRectTransform();
    auto& frame = root.AddComponent<platform::Image>();
    frame.color = kWhite;
    auto& button = root.AddComponent<platform::Button>();
    button.targetGraphic = &frame;

    platform::RectTransform& pictures = UiChild(root, "Pictures", Placement::Filling(14.0f));
    // The fitter sits on the parent of both pictures, so outline and painting keep the same shape
    // and lie exactly on each other.
    auto& fitter = pictures.GetGameObject().AddComponent<platform::AspectRatioFitter>();
    platform::RectTransform& outline = UiChild(pictures.GetGameObject(), "OutlineImage", Placement::Filling());
    platform::Image& outlineImage = AddImage(outline, nullptr);
    outlineImage.raycastTarget = false;
    platform::RectTransform& painted = UiChild(pictures.GetGameObject(), "PaintedImage", Placement::Filling());
    // Created after the outline, so it draws over it. Alpha 0 keeps it invisible at first, since
    // an image without a sprite would cover the outline in plain white.
    platform::Image& paintedImage = AddImage(painted, nullptr, {1.0f, 1.0f, 1.0f, 0.0f});
    paintedImage.raycastTarget = false;

    auto& cell = root.AddComponent<ColoringBookCardCell>();
    cell._uiButton = &button;
    cell._parentAnimator = &rect;
    cell.outlineImage = &outlineImage;
    cell.paintedImage = &paintedImage;
    cell.aspectRatioFitter = &fitter;
    cell.SetOnUnlockPressAction([self = platform::Ref<ColoringBookCardCell>(&cell)] {
        if (ColoringBookCardCell* pressed = self.Get()) pressed->OpenCanvas();
    });
}

}  // namespace

// Hands over function pointers, so this function builds nothing itself. The names have to stay in
// step with the code that asks for these scenes and prefabs.
void RegisterColoringBookPackScenes(platform::Engine& engine) {
    engine.Scenes().Register(kInstallerScene, &BuildInstallerScene);
    engine.Scenes().Register(kPackScene, &BuildPackScreen);
    engine.Scenes().Register("ColoringBookDrawingSelector", &BuildCardScreen);
    engine.Prefabs().Register(kPackCell, &BuildPackCell);
    engine.Prefabs().Register(kCardCell, &BuildCardCell);
}

}  // namespace games::coloringbook
