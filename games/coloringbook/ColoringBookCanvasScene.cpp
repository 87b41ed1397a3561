/*
 * Builds the colouring screen in code and registers it with the engine. Registration only stores
 * builder functions; the objects are made when the scene or a cell template is asked for. The
 * scene builder picks a wide or narrow layout, creates the page, then the colour helper, the
 * tools, both pickers and the history buttons, and last hands the parts to the game controller.
 * The order follows the wiring: later parts take references to earlier ones, such as the line
 * settings that sit beside the painting canvas.
 */
#include "games/coloringbook/ColoringBookCanvasScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ColorPickerController.h"
#include "games/coloringbook/ColoringBookContent.h"
#include "games/coloringbook/ColoringBookTool.h"
#include "games/coloringbook/ColoringBookWidgets.h"
#include "games/coloringbook/GameController.h"
#include "games/coloringbook/ScreenAnchoredEffect.h"
#include "games/coloringbook/ShaderManager.h"
#include "games/coloringbook/ToolBrushes.h"
#include "games/coloringbook/ToolColorItem.h"
#include "games/coloringbook/ToolsController.h"
#include "games/coloringbook/UndoRedoButtonController.h"
#include "games/coloringbook/canvas/LineSettings.h"
#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/shading/BuiltinShaders.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace games::coloringbook {
namespace {

constexpr const char* kCanvasScene = "ColoringBook";
// Names under which the cell templates are registered and later instantiated. The order is shared
// with the pickers, which choose by tool, and with the registrations at the end.
const std::array<const char*, 3> kEntryCells{"ColoringBookEntryBrush", "ColoringBookEntryPen", "ColoringBookEntryPencil"};
// These serve as file names and as sprite names, and a palette entry must match one exactly to
// paint with that pattern.
constexpr std::array<const char*, 3> kPatterns{"Checkers", "Circles", "Chevrons"};

const platform::Color kBackground{0.72f, 0.93f, 0.86f, 1.0f};
const platform::Color kFrame{1.0f, 0.72f, 0.30f, 1.0f};
const platform::Color kOutline{1.0f, 0.95f, 0.35f, 1.0f};

// The page area and the controls around it are placed from the same sizes, so changing one moves
// both sides of the border.
constexpr float kToolColumn = 210.0f;
constexpr float kWidePickerColumn = 380.0f;
constexpr float kNarrowPickerRow = 240.0f;
constexpr float kNarrowButtonsColumn = 190.0f;
constexpr float kEntrySide = 96.0f;

struct Sound {
    const char* id;
    const char* clip;
};
// The ids are the constants of the classes they belong to, so the table and its users cannot drift
// apart.
constexpr std::array<Sound, 3> kSounds{{
    {ColoringBookTool::kToolSelectSound, "ColoringBook/Sounds/ToolSelect"},
    {ToolColorItem::kColorSelectSound, "ColoringBook/Sounds/ColorSelect"},
    {ToolsController::kWandSound, "ColoringBook/Sounds/WandSelect"},
}};

// Each call makes a new material, so a property set on one image's material does not show on
// another's.
std::shared_ptr<platform::Material> MaskedMaterial() {
    return std::make_shared<platform::Material>(platform::software::BuiltinShaders::UIMaskedTexture());
}

// A white shape on transparency, its edge softened over a pixel: what the entries are tinted in.
std::shared_ptr<platform::Sprite> ShapeSprite(const char* name, float (*distance)(float, float)) {
    constexpr int kSide = 64;
    auto texture = std::make_shared<platform::Texture2D>(name, kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres are mapped to -1..1: column 0 gives -0.984 and column 63 gives 0.984,
            // which keeps the shape symmetrical.
            const float u = (x + 0.5f) / kSide * 2.0f - 1.0f;
            const float v = (y + 0.5f) / kSide * 2.0f - 1.0f;
            // `distance` is 1 on the edge and smaller inside. Half the side is 32 pixels per unit,
            // so a distance of 0.99 gives an alpha of 0.32, and from about 0.969 inward the pixel
            // is fully opaque.
            const float inside = std::clamp((1.0f - distance(u, v)) * kSide * 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, inside});
        }
    }
    return platform::Sprite::Create(std::move(texture));
}

// The three measures differ only in the shape of their edge. The divisor is how far that edge
// reaches from the centre, below 1 so that the softened rim stays within the picture: 0.92 * 32 is
// a radius of about 29 pixels.
float Round(float u, float v) { return std::sqrt(u * u + v * v) / 0.92f; }
float Square(float u, float v) { return std::max(std::abs(u), std::abs(v)) / 0.85f; }
float Diamond(float u, float v) { return (std::abs(u) + std::abs(v)) / 0.98f; }

void BuildEntryCell(platform::GameObject& root, std::shared_ptr<platform::Sprite> shape) {
    root.AddRectTransform();
    // The item sits on a child, not on the root, so the grid can place the root while the item
    // moves within its cell. The picker finds it by searching the children.
    platform::RectTransform& itemRect = UiChild(root, "Entry", Placement::Filling(4.0f));
    platform::Image& tint = AddImage(itemRect, std::move(shape));
    tint.material = MaskedMaterial();
    auto& button = itemRect.GetGameObject().AddComponent<platform::Button>();
    button.targetGraphic = &tint;
    auto& item = itemRect.GetGameObject().AddComponent<ToolColorItem>();
    item._tintImage = &tint;
    item._distanceToFinal = -18.0f;
    item._distanceToIntermediate = -30.0f;
    // The listener holds a Ref, not a plain pointer, and a press after the item is gone does
    // nothing.
    button.OnClick().AddListener([self = platform::Ref<ToolColorItem>(&item)] {
        if (ToolColorItem* pressed = self.Get()) pressed->OnClick();
    });
}

std::vector<std::shared_ptr<platform::Sprite>> PatternSprites() {
    std::vector<std::shared_ptr<platform::Sprite>> patterns;
    for (const char* name : kPatterns) {
        std::shared_ptr<platform::Sprite> sprite = ColoringBookContent::Sprite(std::string("ColoringBook/Patterns/") + name);
        // A picture that does not load is left out; palette entries with its name then paint plain
        // white.
        if (!sprite) continue;
        // Repeating lets the pattern go on past the edges of its picture when it is sampled beyond
        // them.
        sprite->Texture()->wrapMode = platform::TextureWrapMode::Repeat;
        // The colour helper compares this name with the palette entry, which carries no folder.
        sprite->SetName(name);
        patterns.push_back(std::move(sprite));
    }
    return patterns;
}

void BuildSoundTable(platform::SceneBuilder& builder) {
    auto& sounds = builder.CreateObject("ColoringBookSounds").AddComponent<gamesframework::AudioDataCollection>();
    for (const Sound& sound : kSounds) {
        // A sound whose clip is missing gets no row in the table, so its id stays unknown there.
        if (std::shared_ptr<platform::AudioClip> clip = ColoringBookContent::Clip(sound.clip)) sounds.Sounds.emplace_back(sound.id, clip);
    }
}

// The page in a frame, 4:3, as large as the area allows.
PaintingCanvas& BuildPage(platform::GameObject& area) {
    platform::RectTransform& frame = UiChild(area, "PageFrame", Placement::Filling());
    auto& frameFitter = frame.GetGameObject().AddComponent<platform::AspectRatioFitter>();
    // The fitter, not the placement, decides the final size: in an area of 1000 by 600 the frame
    // becomes 800 by 600.
    frameFitter.SetAspectMode(platform::AspectRatioFitter::AspectMode::FitInParent);
    frameFitter.SetAspectRatio(4.0f / 3.0f);
    AddImage(frame, nullptr, kFrame).raycastTarget = false;

    platform::RectTransform& page = UiChild(frame.GetGameObject(), "Page", Placement::Filling(16.0f));
    auto& pageImage = page.GetGameObject().AddComponent<platform::RawImage>();
    pageImage.raycastTarget = false;
    // The outline has the same parent and the same inset of 16 as the page, so line art and paint
    // cover the same rectangle. Neither picture takes pointer hits.
    platform::RectTransform& outline = UiChild(frame.GetGameObject(), "Outline", Placement::Filling(16.0f));
    auto& outlineImage = outline.GetGameObject().AddComponent<platform::RawImage>();
    outlineImage.raycastTarget = false;

    // Both components go on the area, not on the frame; the scene builder later fetches the line
    // settings from that object for the tools.
    auto& lineSettings = area.AddComponent<LineSettings>();
    auto& canvas = area.AddComponent<PaintingCanvas>();
    canvas.pageImage = &pageImage;
    canvas.outlineImage = &outlineImage;
    canvas.lineSettings = &lineSettings;
    return canvas;
}

// Gold sparkles rising around the wand while it is the current tool, drawn by the scene camera under
// the wand's button.
platform::ParticleSystem& BuildWandSparkles(platform::SceneBuilder& builder, platform::RectTransform& wandSlot, platform::Camera& camera) {
    platform::GameObject& object = builder.CreateObject("WandSparkles");
    // The particles live in the scene and not in the UI tree, so this component ties them to the
    // wand's slot through the camera.
    auto& anchored = object.AddComponent<ScreenAnchoredEffect>();
    anchored.anchor = &wandSlot;
    anchored.camera = &camera;
    auto& particles = object.AddComponent<platform::ParticleSystem>();
    particles.duration = 1.0f;
    particles.loop = true;
    // The system is left idle here and handed to the wand's tool.
    particles.playOnAwake = false;
    particles.startLifetime = {0.6f, 1.0f};
    particles.startSpeed = {0.4f, 1.1f};
    particles.startSize = {0.12f, 0.28f};
    particles.startColor = {1.0f, 0.92f, 0.4f, 1.0f};
    particles.endColor = {1.0f, 0.6f, 0.9f, 0.0f};
    particles.endSize = 0.4f;
    particles.maxParticles = 60;
    particles.simulationSpace = platform::ParticleSystem::SimulationSpace::World;
    // Sixteen particles a second, each living at most one second, keep about 16 alive, well under
    // the limit of 60.
    particles.rateOverTime = 16.0f;
    particles.shapeRadius = 0.35f;
    particles.shapeAngle = 70.0f;
    auto material = std::make_shared<platform::Material>("Sprites/Default");
    material->SetMainTexture(ShapeSprite("sparkle", &Diamond)->Texture());
    particles.SetSharedMaterial(std::move(material));
    return particles;
}

ToolsController& BuildTools(platform::SceneBuilder& builder, platform::GameObject& canvas, platform::Camera& camera, ColorHelper& helper,
                            LineSettings& lineSettings) {
    // The column hangs on the left edge over the full height, ending 40 above the bottom and 230
    // below the top.
    platform::RectTransform& column = UiChild(canvas, "Tools", {{0, 0}, {0, 1}, {20, 40}, {kToolColumn, -230}});
    constexpr std::array<std::pair<ToolID, const char*>, 5> kTools{{{ToolID::Wand, "ColoringBook/Tools/Wand"},
                                                                    {ToolID::Brush, "ColoringBook/Tools/Brush"},
                                                                    {ToolID::Pen, "ColoringBook/Tools/Pen"},
                                                                    {ToolID::Pencil, "ColoringBook/Tools/Pencil"},
                                                                    {ToolID::Eraser, "ColoringBook/Tools/Eraser"}}};
    auto& controller = builder.CreateObject("ToolsController").AddComponent<ToolsController>();
    controller._lineConfig = &lineSettings;
    for (size_t i = 0; i < kTools.size(); ++i) {
        // The column is cut into five equal slots from the top down: the wand gets 1.0 to 0.8 and
        // the eraser 0.2 to 0. Reordering `kTools` reorders both the slots and the controller's
        // list.
        const float top = 1.0f - static_cast<float>(i) / kTools.size();
        const float bottom = 1.0f - static_cast<float>(i + 1) / kTools.size();
        platform::RectTransform& slot =
            UiChild(column.GetGameObject(), ToolName(kTools[i].first), {{0, bottom}, {1, top}, {8, 6}, {-8, -6}});
        // The negative inset lets the halo reach 6 units beyond the slot on each side. It starts
        // inactive and is given to the tool as its outline.
        platform::RectTransform& halo = UiChild(slot.GetGameObject(), "Outline", Placement::Filling(-6.0f));
        AddImage(halo, ShapeSprite("halo", &Round), kOutline).raycastTarget = false;
        halo.GetGameObject().SetActive(false);
        platform::RectTransform& picture = UiChild(slot.GetGameObject(), "Picture", Placement::Filling(10.0f));
        platform::Image& image = AddImage(picture, ColoringBookContent::Sprite(kTools[i].second));
        image.material = MaskedMaterial();
        auto& button = slot.GetGameObject().AddComponent<platform::Button>();
        button.targetGraphic = &image;

        auto& tool = slot.GetGameObject().AddComponent<ColoringBookTool>();
        const ToolBrushes brushes = ToolBrushes::Of(kTools[i].first);
        tool._id = kTools[i].first;
        tool._mainImage = &image;
        tool._outline = &halo.GetGameObject();
        tool._colorBrush = brushes.colorBrush;
        tool._patternBrush = brushes.patternBrush;
        tool._colorHelper = &helper;
        // Other tools keep `_particles` unset.
        if (kTools[i].first == ToolID::Wand) tool._particles = &BuildWandSparkles(builder, slot, camera);
        button.OnClick().AddListener([self = platform::Ref<ColoringBookTool>(&tool)] {
            if (ColoringBookTool* pressed = self.Get()) pressed->OnClick();
        });
        controller._tools.emplace_back(&tool);
    }
    return controller;
}

ColorPickerController& BuildPicker(platform::GameObject& canvas, const char* name, const Placement& placement, int columns,
                                   glm::vec3 parked, ColorHelper& helper) {
    platform::RectTransform& area = UiChild(canvas, name, placement);
    // The picker looks for this group on its own object when it wakes, so both belong on the area;
    // without it the fade would change nothing.
    area.GetGameObject().AddComponent<platform::CanvasGroup>();
    platform::RectTransform& content = UiChild(area.GetGameObject(), "Content", Placement::Filling());
    // The grid is on the content, which the picker moves as a whole. Three columns take 3 * 96 + 2
    // * 10 = 308 units, within the 360 of the vertical picker.
    auto& grid = content.GetGameObject().AddComponent<platform::GridLayoutGroup>();
    grid.SetCellSize({kEntrySide, kEntrySide});
    grid.SetSpacing({10.0f, 10.0f});
    grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(columns);
    grid.SetChildAlignment(platform::TextAnchor::MiddleCenter);

    auto& picker = area.GetGameObject().AddComponent<ColorPickerController>();
    picker._prefabs.assign(kEntryCells.begin(), kEntryCells.end());
    picker._contentTransform = &content;
    picker._colorHelper = &helper;
    // The parked position is an offset of the content within its area and replaces the picker's
    // default, as each layout leaves in its own direction.
    picker._deactivatedPlace = parked;
    return picker;
}

// Undo and redo share this builder and differ only in picture, placement and `action`; both
// controllers point at the same page.
platform::Button& BuildHistoryButton(platform::GameObject& canvas, const char* name, const char* picture, const Placement& placement,
                                     PaintingCanvas& page, UndoRedoButtonController::Action action) {
    platform::RectTransform& rect = UiChild(canvas, name, placement);
    platform::Image& image = AddImage(rect, ColoringBookContent::Sprite(picture));
    auto& button = rect.GetGameObject().AddComponent<platform::Button>();
    button.targetGraphic = &image;
    auto& controller = rect.GetGameObject().AddComponent<UndoRedoButtonController>();
    controller.Canvas = &page;
    controller.action = action;
    return button;
}

bool WideScreen() {
    const platform::DeviceProfile& device = platform::EngineServices::Current().Device();
    // The height is tested first to avoid dividing by zero, and a screen without height counts as
    // narrow. The answer is taken once, while the scene is built, so a later change of shape does
    // not rearrange it.
    return device.screenHeight > 0 && static_cast<float>(device.screenWidth) / device.screenHeight >= GameController::WIDE_MINIMUM;
}

void BuildCanvasScene(platform::SceneBuilder& builder) {
    builder.CreateObject("ShaderManager").AddComponent<ShaderManager>().shaderVariantCollection = {"UI/Default", "UI/MaskedTexture",
                                                                                                   "Sprites/Default"};
    const SceneCanvas scene = MakeSceneCanvas(builder, "ColoringBookCanvas", kBackground);
    platform::GameObject& canvas = scene.canvas;
    BuildSoundTable(builder);
    const bool wide = WideScreen();

    // Wide screens give up 390 units on the right for the vertical picker; narrow ones give up 250
    // at the bottom for the horizontal picker and 190 on the right for the buttons.
    const Placement pageArea = wide ? Placement{{0, 0}, {1, 1}, {kToolColumn + 20, 30}, {-kWidePickerColumn - 10, -30}}
                                    : Placement{{0, 0}, {1, 1}, {kToolColumn + 20, kNarrowPickerRow + 10}, {-kNarrowButtonsColumn, -30}};
    platform::RectTransform& area = UiChild(canvas, "PaintingCanvas", pageArea);
    PaintingCanvas& page = BuildPage(area.GetGameObject());

    auto& helper = builder.CreateObject("ColorHelper").AddComponent<ColorHelper>();
    helper.patternsSprite = PatternSprites();
    // The page has to exist by now, because BuildPage adds the LineSettings that is dereferenced
    // here without a check.
    ToolsController& tools = BuildTools(builder, canvas, scene.camera, helper, *area.GetGameObject().GetComponent<LineSettings>());

    // Both pickers are built in either layout and passed to the game controller. Each parks
    // farther away than its area is large, 600 against a width of 360 here and 400 against a
    // height of 230 below, so the content leaves its area completely.
    ColorPickerController& vertical =
        BuildPicker(canvas, "VerticalColorPicker", {{1, 0}, {1, 1}, {-kWidePickerColumn, 30}, {-20, -200}}, 3, {600, 0, 0}, helper);
    ColorPickerController& horizontal = BuildPicker(
        canvas, "HorizontalColorPicker", {{0, 0}, {1, 0}, {kToolColumn + 20, 10}, {-20, kNarrowPickerRow}}, 9, {0, -400, 0}, helper);

    // Each button is 150 units square. On wide screens undo and redo stand side by side at the top
    // right, from -360 to -210 and from -170 to -20; on narrow ones undo sits above the middle of
    // the right edge and redo below it.
    const Placement undo = wide ? Placement{{1, 1}, {1, 1}, {-kWidePickerColumn + 20, -180}, {-kWidePickerColumn + 170, -30}}
                                : Placement{{1, 0.5f}, {1, 0.5f}, {-170, 20}, {-20, 170}};
    const Placement redo =
        wide ? Placement{{1, 1}, {1, 1}, {-170, -180}, {-20, -30}} : Placement{{1, 0.5f}, {1, 0.5f}, {-170, -150}, {-20, 0}};
    BuildHistoryButton(canvas, "UndoButton", "ColoringBook/Undo", undo, page, UndoRedoButtonController::Action::Undo);
    BuildHistoryButton(canvas, "RedoButton", "ColoringBook/Redo", redo, page, UndoRedoButtonController::Action::Redo);

    auto& controller = builder.CreateObject("GameController").AddComponent<GameController>();
    // The palette is passed on as raw text; nothing here checks it.
    controller._colorJson = ColoringBookContent::Text("ColoringBook/Palette");
    controller._horizontalColorPicker = &horizontal;
    controller._verticalColorPicker = &vertical;
    controller._toolsController = &tools;
    controller._camera = &scene.camera;
    controller._colorHelper = &helper;
}

}  // namespace

void RegisterColoringBookCanvasScene(platform::Engine& engine) {
    engine.Scenes().Register(kCanvasScene, &BuildCanvasScene);
    // The shape is drawn anew for each cell made from the template, so no two cells share a
    // texture. Round, square and diamond follow the order of `kEntryCells`, and a name must be
    // registered before a picker instantiates it.
    engine.Prefabs().Register(kEntryCells[0], [](platform::GameObject& root) { BuildEntryCell(root, ShapeSprite("round", &Round)); });
    engine.Prefabs().Register(kEntryCells[1], [](platform::GameObject& root) { BuildEntryCell(root, ShapeSprite("square", &Square)); });
    engine.Prefabs().Register(kEntryCells[2], [](platform::GameObject& root) { BuildEntryCell(root, ShapeSprite("diamond", &Diamond)); });
}

}  // namespace games::coloringbook
