/*
 * Assembles the voxel widgets as object trees under a canvas and wires their parts into the
 * controllers. A palette starts as a strip with an arrow and a scrolling list; its controller is
 * then added to the strip's panel and receives the parts and the settings. The entries are
 * separate prefab recipes that share one builder for cell, highlight and block, and the colour
 * entry adds a number and a check mark. Children draw in the order they are added, so the order of
 * the AddChild calls decides what covers what. The loading cover and the long-press ring follow
 * the same pattern: build the images first, then hand their pointers to the controller.
 */
#include "games/voxel/ui/VoxelWidgetRecipes.h"

#include "games/voxel/ui/LoadingScreenController.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/ui/VoxelColoringToolView.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace games::voxel {
namespace {

const platform::Color kPanelColor{1.0f, 1.0f, 1.0f, 0.55f};
const platform::Color kCoverColor{0.35f, 0.72f, 0.95f, 1.0f};
const platform::Color kBarColor{0.45f, 0.85f, 0.3f, 1.0f};
const platform::Color kTrackColor{0.1f, 0.2f, 0.3f, 0.6f};
constexpr float kHighlightGrowth = 8.0f;  // past the block on each side, within the strip's padding
constexpr float kNumberSize = 0.5f;       // of the cell's height
constexpr float kNumberOutline = 2.0f;
constexpr float kCheckSize = 0.6f;  // of the cell, in the swatch's lower right corner

// Anchors the rectangle to the whole of its parent, grown by `growth` on every side.
void Stretch(platform::RectTransform& rect, float growth = 0.0f) {
    // With the anchors on opposite corners the size delta is added to the parent's size, so growth
    // counts twice: the highlight's 8 adds 16, and a 96 unit cell gets a 112 unit frame. The zero
    // position keeps it centred.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({2.0f * growth, 2.0f * growth});
}

// The returned reference belongs to the component on the object; callers store its address in
// views and controllers, so it is valid only while that object lives.
platform::Image& AddImage(platform::GameObject& object, std::shared_ptr<platform::Sprite> sprite, platform::Color color,
                          bool catchesTouches) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // An image that only decorates must pass false here, or it would take the touches meant for
    // the button beneath it.
    image.raycastTarget = catchesTouches;
    return image;
}

platform::Button& BuildToggleArrow(platform::GameObject& panel, const ToolSelectionPictures& pictures,
                                   const ToolSelectionSettings& settings) {
    platform::GameObject& object = panel.AddChild("ToggleArrow");
    platform::RectTransform& rect = object.AddRectTransform();
    rect.SetAnchorMin({0.0f, 0.5f});
    rect.SetAnchorMax({0.0f, 0.5f});
    // Half the margin puts the centre of the arrow in the middle of the left inset: at the default
    // margin of 56 it spans 0 to 56, just where the list begins.
    rect.SetAnchoredPosition({settings.margin * 0.5f, 0.0f});
    rect.SetSizeDelta({settings.margin, settings.cellSize});
    auto& image = AddImage(object, pictures.arrow, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    image.preserveAspect = true;
    auto& button = object.AddComponent<platform::Button>();
    button.targetGraphic = &image;
    return button;
}

// The scroll view inset by the margin at both ends, and its content: one row of cells as wide as the
// entries need, scrolled by its left edge.
platform::ScrollRect& BuildBlockList(platform::GameObject& panel, const ToolSelectionSettings& settings,
                                     platform::RectTransform*& content) {
    platform::GameObject& list = panel.AddChild("BlockList");
    platform::RectTransform& listRect = list.AddRectTransform();
    listRect.SetAnchorMin({0.0f, 0.0f});
    listRect.SetAnchorMax({1.0f, 1.0f});
    // The pivot on the left edge makes the anchored position below the list's left inset rather
    // than the offset of its centre.
    listRect.SetPivot({0.0f, 0.5f});
    listRect.SetAnchoredPosition({settings.margin, 0.0f});
    // Takes the margin off both ends. With the default 56, a strip 1000 wide leaves a list 888
    // wide, from 56 to 944.
    listRect.SetSizeDelta({-2.0f * settings.margin, 0.0f});
    // Clips the entries that are scrolled past the ends of the list, which would otherwise draw
    // over the arrow.
    list.AddComponent<platform::RectMask2D>();

    platform::GameObject& contentObject = list.AddChild("Content");
    // Hands the content back through the reference parameter; the scroll view below and the
    // palette controller both need this same rectangle.
    content = &contentObject.AddRectTransform();
    content->SetAnchorMin({0.0f, 0.0f});
    content->SetAnchorMax({0.0f, 1.0f});
    // Holding the left edge keeps the first entry in place when the fitter widens the content to
    // the right.
    content->SetPivot({0.0f, 0.5f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    // The width of 0 is only a start; the fitter below replaces it with the grid's preferred
    // width. Nine default entries need 9 * 96 + 8 * 12 = 960 units.
    content->SetSizeDelta({0.0f, 0.0f});
    auto& grid = contentObject.AddComponent<platform::GridLayoutGroup>();
    grid.SetCellSize({settings.cellSize, settings.cellSize});
    grid.SetSpacing({settings.spacing, 0.0f});
    grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
    // One fixed row makes new entries extend the content sideways, the only direction the list
    // scrolls.
    grid.SetConstraintCount(1);
    grid.SetChildAlignment(platform::TextAnchor::MiddleLeft);
    contentObject.AddComponent<platform::ContentSizeFitter>().SetHorizontalFit(platform::ContentSizeFitter::FitMode::PreferredSize);

    auto& scroll = list.AddComponent<platform::ScrollRect>();
    scroll.content = content;
    scroll.vertical = false;
    return scroll;
}

// The entry's cell, highlight and "Block" (image, button, view); the view is the palette's own kind.
template <class View>
View& BuildEntry(platform::GameObject& root, std::shared_ptr<platform::Sprite> highlight) {
    // No size is set, because the grid of the content sizes and places each entry's root.
    root.AddRectTransform();
    // Drawn first, so the highlight frames the block from behind.
    platform::GameObject& selected = root.AddChild("Selected");
    Stretch(selected.AddRectTransform(), kHighlightGrowth);
    auto& highlightImage = AddImage(selected, std::move(highlight), {1.0f, 1.0f, 1.0f, 1.0f}, false);
    highlightImage.SetEnabled(false);

    platform::GameObject& block = root.AddChild("Block");
    Stretch(block.AddRectTransform());
    // The sprite stays empty in the recipe, as the picture differs per entry. This is the one
    // image of the entry that catches touches, so a press on the highlight's rim outside the block
    // does not select it.
    auto& image = AddImage(block, nullptr, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    auto& button = block.AddComponent<platform::Button>();
    button.targetGraphic = &image;

    // The view sits on "Block", not on the root, so its game object is the block and the entry's
    // root is that object's parent.
    auto& view = block.AddComponent<View>();
    view._button = &button;
    view._selectedImage = &highlightImage;
    return view;
}

}  // namespace

PaletteStrip BuildPaletteStrip(platform::GameObject& canvas, const ToolSelectionPictures& pictures, const ToolSelectionSettings& settings) {
    platform::GameObject& panel = canvas.AddChild("ToolSelection");
    platform::RectTransform& rect = panel.AddRectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 0.0f});
    // The lower left pivot makes the position below the offset of the strip's bottom edge from the
    // canvas's, whatever the strip's height.
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, settings.padding});
    // The width follows the canvas through the anchors; the height is one cell and its padding, 96
    // + 2 * 10 = 116 by default.
    rect.SetSizeDelta({0.0f, settings.cellSize + 2.0f * settings.padding});
    // The panel catches touches itself, so a press between two entries does not fall through to
    // what lies behind the strip.
    AddImage(panel, pictures.background, kPanelColor, true);

    // The list and content are null until the next line: BuildBlockList returns the one and fills
    // in the other by reference. The arrow is added first, so it draws beneath the list.
    PaletteStrip strip{&panel, &BuildToggleArrow(panel, pictures, settings), nullptr, nullptr, canvas.GetRectTransform()};
    strip.list = &BuildBlockList(panel, settings, strip.content);
    return strip;
}

// BuildPalette calls this after adding the component, so none of these fields can be relied on in
// the controller's constructor. The pointers are borrowed from the strip's object tree; the
// settings are copied and may be temporary.
void ConfigurePalette(ToolSelectionController& controller, const PaletteStrip& strip, const ToolSelectionSettings& settings) {
    controller._initialBlockType = settings.initialBlockType;
    controller._selectedBlockAfterInit = settings.selectedBlockAfterInit;
    controller._blockListElementPrefab = settings.entryPrefab;
    controller._content = strip.content;
    controller._numBlocksCollapsed = settings.numBlocksCollapsed;
    controller._numBlocksExpanded = settings.numBlocksExpanded;
    controller._toggleArrow = strip.arrow;
    controller._blockList = strip.list;
    controller._listExpandSpeed = settings.listExpandSpeed;
    controller._blockFirstAnimationSpeed = settings.blockFirstAnimationSpeed;
    controller._easingOut = settings.easingOut;
    controller._easingIn = settings.easingIn;
    controller._canvasTransform = strip.canvas;
    controller._iPadScale = settings.iPadScale;
}

// The plain entry needs nothing beyond the shared parts, so the returned view is dropped; it lives
// on as a component under the root.
void BuildToolView(platform::GameObject& root, std::shared_ptr<platform::Sprite> highlight) {
    BuildEntry<ToolView>(root, std::move(highlight));
}

void BuildColoringToolView(platform::GameObject& root, const ColoringToolViewPictures& pictures) {
    auto& view = BuildEntry<VoxelColoringToolView>(root, pictures.highlight);
    platform::GameObject& block = view.GetGameObject();

    platform::GameObject& number = block.AddChild("Number");
    Stretch(number.AddRectTransform());
    auto& text = number.AddComponent<platform::Text>();
    // Font sizes are whole numbers and the cast drops the fraction: a cell of 96 gives 48, and one
    // of 97 also gives 48.
    text.fontSize = static_cast<int>(pictures.cellSize * kNumberSize);
    text.alignment = platform::TextAnchor::MiddleCenter;
    // The number covers the whole block, so it must let touches through to the button.
    text.raycastTarget = false;
    auto& outline = number.AddComponent<platform::Outline>();
    outline.effectDistance = {kNumberOutline, -kNumberOutline};

    platform::GameObject& check = block.AddChild("Check");
    platform::RectTransform& checkRect = check.AddRectTransform();
    checkRect.SetAnchorMin({1.0f, 0.0f});
    checkRect.SetAnchorMax({1.0f, 0.0f});
    // The pivot lies on the cell's lower right corner. At a cell of 96 the mark is 57.6 wide, with
    // 43.2 inside the cell and 14.4 beyond its right edge, and likewise 14.4 below. Scaling works
    // around this point, so the mark grows out of the corner.
    checkRect.SetPivot({0.75f, 0.25f});
    checkRect.SetSizeDelta(glm::vec2(pictures.cellSize * kCheckSize));
    auto& checkImage = AddImage(check, pictures.checkMark, {1.0f, 1.0f, 1.0f, 1.0f}, false);
    checkImage.preserveAspect = true;
    // Scale 0 hides the mark while its object and image stay active, so showing it only takes a
    // change of scale.
    check.GetTransform().SetLocalScale(glm::vec3(0.0f));

    view._number = &text;
    view._checkImage = &checkImage;
}

// Changes just the entry prefab and the two block types; sizes, speeds and curves keep the
// defaults of ToolSelectionSettings.
ToolSelectionSettings ColoringToolSelectionSettings() {
    ToolSelectionSettings settings;
    settings.entryPrefab = kColoringToolViewPrefab;
    settings.initialBlockType = BlockType::ColorOne;
    settings.selectedBlockAfterInit = BlockType::ColorOne;
    return settings;
}

VoxelColoringToolSelectionController& BuildColoringToolSelection(platform::GameObject& canvas,
                                                                 const ColoringToolSelectionPictures& pictures,
                                                                 const ToolSelectionSettings& settings) {
    auto& controller = BuildPalette<VoxelColoringToolSelectionController>(canvas, pictures.palette, settings);
    // Setting the swatch after the palette is built is early enough, since the entries are made
    // only once Init is called.
    controller._blockSpriteBase = pictures.swatch;
    return controller;
}

ToolSelectionController& BuildToolSelection(platform::GameObject& canvas, const ToolSelectionPictures& pictures,
                                            const ToolSelectionSettings& settings) {
    return BuildPalette<ToolSelectionController>(canvas, pictures, settings);
}

LoadingScreenController& BuildLoadingScreen(platform::GameObject& canvas, const LoadingScreenPictures& pictures, glm::vec2 barSize) {
    platform::GameObject& cover = canvas.AddChild("LoadingScreen");
    Stretch(cover.AddRectTransform());
    AddImage(cover, pictures.background, kCoverColor, true);
    // One group on the cover spans the track and the bar as well, which gives the controller a
    // single handle on the whole screen.
    auto& group = cover.AddComponent<platform::CanvasGroup>();

    platform::GameObject& track = cover.AddChild("ProgressTrack");
    platform::RectTransform& trackRect = track.AddRectTransform();
    trackRect.SetSizeDelta(barSize);
    AddImage(track, pictures.bar, kTrackColor, false);

    platform::GameObject& bar = track.AddChild("Progress");
    platform::RectTransform& barRect = bar.AddRectTransform();
    barRect.SetAnchorMin({0.0f, 0.5f});
    barRect.SetAnchorMax({0.0f, 0.5f});
    // The left anchors and pivot pin the bar's left end to the track's, so any change of width or
    // scale moves only the right end. It is built at the track's full size.
    barRect.SetPivot({0.0f, 0.5f});
    barRect.SetSizeDelta(barSize);
    auto& barImage = AddImage(bar, pictures.bar, kBarColor, false);

    auto& controller = cover.AddComponent<LoadingScreenController>();
    controller._canvasGroup = &group;
    controller._progressImage = &barImage;
    return controller;
}

LongPressFeedBackController& BuildLongPressRing(platform::GameObject& canvas, const LongPressPictures& pictures, float diameter) {
    platform::GameObject& ring = canvas.AddChild("LongPressFeedBack");
    ring.AddRectTransform().SetSizeDelta({diameter, diameter});

    platform::GameObject& outer = ring.AddChild("OuterCircle");
    Stretch(outer.AddRectTransform());
    // Both circles start with alpha 0, and the inner one also at scale 0, so switching the ring's
    // object on shows nothing until they are changed.
    auto& outerImage = AddImage(outer, pictures.outerCircle, {1.0f, 1.0f, 1.0f, 0.0f}, false);

    platform::GameObject& inner = ring.AddChild("InnerCircle");
    Stretch(inner.AddRectTransform());
    auto& innerImage = AddImage(inner, pictures.innerCircle, {1.0f, 1.0f, 1.0f, 0.0f}, false);
    inner.GetTransform().SetLocalScale(glm::vec3(0.0f));

    auto& controller = ring.AddComponent<LongPressFeedBackController>();
    controller._outerCircleImage = &outerImage;
    controller._innerCircleImage = &innerImage;
    controller._canvasTransform = canvas.GetRectTransform();
    // Comes last, once the controller has its images and canvas, so the ring is complete before
    // anything switches it on.
    ring.SetActive(false);
    return controller;
}

}  // namespace games::voxel
