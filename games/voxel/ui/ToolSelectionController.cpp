/*
 * Builds the palette's entries, works out where the strip rests when expanded or collapsed, and
 * moves it between the two. Setup has a fixed order: FindParts, then the entries, then
 * CalculateListSize, then SetBlockListState, which uses the computed offsets. A press on an entry
 * travels from its ToolView through the listener added in AddToolView to OnToolSelected, which
 * keeps a single current entry. The slide and the greeting scroll are coroutines that share
 * blockListAnimating_, and this flag turns away state changes while either runs.
 */
#include "games/voxel/ui/ToolSelectionController.h"

#include <algorithm>
#include <exception>

#include <glm/common.hpp>

#include "games/voxel/ui/PointerDownTrigger.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/BlockTypeNames.h"
#include "gamesframework/device/DeviceUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

// Values fixed when a slide starts, so that ApplySlide can compute a frame from the eased progress
// instead of building on the previous frame.
struct ToolSelectionController::Slide {
    glm::vec2 initialPosition;
    glm::vec2 finalPosition;
    float fromFacing;
    float toFacing;
    glm::vec3 contentStart;
    platform::Ref<platform::RectTransform> selectedCell;  // the selected entry's cell under the content
};

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void ToolSelectionController::Awake() {
    // Stops before anything reads the layout or the scroll view, which may be null here.
    if (!FindParts()) return;
    const std::shared_ptr<const voxel::WorldData>& world = BaseWorldController::WorldData();
    // A missing world is treated like a missing selection: the palette stays empty, but its sizes
    // and expand state are still set up.
    blockSelectionData_ = world ? world->BlockSelection() : nullptr;
    CreateBlockList();
    CalculateListSize();
    SetBlockListState(_isExpanded, false);
}

void ToolSelectionController::Start() { StartCoroutine(ScrollToListEnd()); }

bool ToolSelectionController::FindParts() {
    rectTransform_ = GetGameObject().GetRectTransform();
    toggleArrowTransform_ = _toggleArrow ? _toggleArrow->GetGameObject().GetRectTransform() : nullptr;
    blockListLayout_ = _content ? _content->GetGameObject().GetComponent<platform::GridLayoutGroup>() : nullptr;
    // Reports the first missing part in this order, so a scene lacking several shows one per run.
    // The result is kept in partsFound_, which later guards the sizing, the slides and the
    // greeting scroll.
    const char* missing = !rectTransform_          ? "its rectangle"
                          : !_canvasTransform      ? "the canvas rectangle"
                          : !toggleArrowTransform_ ? "the toggle arrow"
                          : !blockListLayout_      ? "a grid layout on its content"
                          : !_blockList            ? "the scroll view"
                                                   : nullptr;
    partsFound_ = missing == nullptr;
    if (!partsFound_) {
        platform::EngineLog::Error("ToolSelectionController on '" + GetGameObject().Name() + "' is missing " + missing +
                                   "; no palette is shown");
    }
    return partsFound_;
}

void ToolSelectionController::CreateBlockList() {
    if (!blockSelectionData_) {
        platform::EngineLog::Warning("ToolSelectionController on '" + GetGameObject().Name() +
                                     "': the world has no block selection; the palette is empty");
        return;
    }
    // Counts entries made, not items read: with three items of which the second is Unknown, the
    // others get positions 0 and 1. The greeting scroll later uses the position as a child index,
    // so skipped items must not count.
    int made = 0;
    for (const BlockSelectionItem& item : blockSelectionData_->ListOfItems()) {
        if (item.Type() == voxel::BlockType::Unknown) continue;
        ToolView* view = MakeEntry(item.Icon(), {1.0f, 1.0f, 1.0f, 1.0f}, item.Type());
        // Every entry comes from the same prefab, so the list ends at the first failure instead of
        // logging the same error for each item.
        if (!view) return;
        AddToolView(*view, made++);
    }
}

ToolView* ToolSelectionController::MakeEntry(const std::shared_ptr<const platform::Sprite>& picture, platform::Color tint,
                                             voxel::BlockType type) {
    platform::GameObject* entry = nullptr;
    try {
        entry = &platform::Instantiate(_blockListElementPrefab, _content.Get());
    } catch (const std::exception& error) {
        platform::EngineLog::Error("ToolSelectionController: the entry prefab '" + _blockListElementPrefab +
                                   "' could not be made: " + error.what());
        return nullptr;
    }
    ToolView* view = entry->GetComponentInChildren<ToolView>(true);
    if (!view) {
        platform::EngineLog::Error("ToolSelectionController: the entry prefab '" + _blockListElementPrefab + "' has no ToolView");
        // The object is already under the content, where it would otherwise remain as an entry
        // that no ToolView controls.
        platform::Object::Destroy(entry);
        return nullptr;
    }
    view->SetBlockImage(picture);
    view->SetBlockImageColor(tint);
    view->SetBlockType(type);
    const std::string name = gamesframework::EnumName(type);
    entry->SetName(name);
    view->GetGameObject().SetName(name);
    return view;
}

void ToolSelectionController::CreateColoredBlockList(const std::vector<ColorNumberPair>& colors, int typeBase,
                                                     const std::shared_ptr<const platform::Sprite>& swatch,
                                                     const std::function<void(ToolView&)>& made) {
    int k = 0;
    for (const ColorNumberPair& color : colors) {
        // With k = 2 the entry gets type typeBase + 2 and the label 3: types count from zero,
        // labels from one.
        const int type = typeBase + k;
        if (type >= static_cast<int>(voxel::BlockType::Unknown)) return;
        ToolView* view = MakeEntry(swatch, color.Color(), static_cast<voxel::BlockType>(type));
        if (!view) return;
        // The label and outline are searched from the entry's root because they may lie beside the
        // view rather than below it.
        platform::GameObject& entry = EntryOf(*view).GetGameObject();
        if (auto* label = entry.GetComponentInChildren<platform::Text>(true)) {
            label->SetText(std::to_string(k + 1));
            label->color = color.TextColor();
        }
        if (auto* outline = entry.GetComponentInChildren<platform::Outline>(true)) outline->effectColor = color.OutlineColor();
        if (made) made(*view);
        AddToolView(*view, k);
        ++k;
    }
}

void ToolSelectionController::AddToolView(ToolView& view, int position) {
    // The listener holds a Ref and tests it on each call, so it does nothing once the palette is
    // gone.
    view.OnToolSelected.AddListener([self = platform::Ref<ToolSelectionController>(this)](ToolView& selected) {
        if (self) self->OnToolSelected(selected);
    });
    // The listener is attached before this point, so Select already runs OnToolSelected. If
    // several entries share the initial type, each takes the selection from the one before and the
    // last keeps it.
    if (view.BlockType() == _initialBlockType) {
        view.Select();
        currentSelectedToolView_ = &view;
    }
    // The last entry with this type wins; without a match the index keeps its earlier value, 0 at
    // first.
    if (view.BlockType() == _selectedBlockAfterInit) selectedToolViewAfterInitIndex_ = position;
}

void ToolSelectionController::CalculateListSize() {
    if (!partsFound_) return;
    blockWidth_ = blockListLayout_->CellSize().x;
    const float spacing = blockListLayout_->Spacing().x;
    const float margin = _blockList->GetGameObject().GetRectTransform()->AnchoredPosition().x;
    const auto* parent = dynamic_cast<const platform::RectTransform*>(rectTransform_->Parent());
    const float width = parent ? parent->Size().x : 0.0f;
    // Both offsets leave room at the right for the wanted number of blocks. With width 1000,
    // margin 20, cells of 100 and spacing 10, five blocks give 1000 - (40 + 550) = 410. Eight
    // would give 80, which is raised to 250 so that the expanded strip never starts left of a
    // quarter of the width. The collapsed offset has no such limit: one block gives 850.
    expandedPosx_ = std::max(width * 0.25f, width - (2.0f * margin + (blockWidth_ + spacing) * _numBlocksExpanded));
    collapsedPosx_ = width - (2.0f * margin + (blockWidth_ + spacing) * _numBlocksCollapsed);

    auto* trigger = _toggleArrow->GetGameObject().GetComponent<PointerDownTrigger>();
    if (!trigger) trigger = &_toggleArrow->GetGameObject().AddComponent<PointerDownTrigger>();
    // This method can run more than once, as the colour palettes compute their sizes again after
    // building entries. Removing the earlier listener keeps one per palette; with two, a single
    // press would toggle twice.
    trigger->OnPointerDownEvent().RemoveListener(arrowListener_);
    arrowListener_ = trigger->OnPointerDownEvent().AddListener([self = platform::Ref<ToolSelectionController>(this)] {
        if (self) self->SwitchBlockListState();
    });

    if (gamesframework::DeviceUtils::CheckIfIsTablet()) rectTransform_->SetLocalScale(glm::vec3(_iPadScale));
}

void ToolSelectionController::SetBlockListState(bool expand, bool shouldAnimate) {
    // A request made during an animation is dropped, not queued.
    if (blockListAnimating_ || !partsFound_) return;
    const float target = expand ? expandedPosx_ : collapsedPosx_;
    const glm::vec2 offset = rectTransform_->OffsetMin();
    if (shouldAnimate) {
        // AnimateBlockList takes the arrow's direction and the final scrolling state from
        // _isExpanded, not from this argument, so a caller asking for animation must have updated
        // _isExpanded first, as SwitchBlockListState does.
        StartCoroutine(AnimateBlockList(offset, {target, offset.y}, expand ? _easingOut : _easingIn));
        return;
    }
    SetArrowFacing(expand ? -1.0f : 1.0f);
    rectTransform_->SetOffsetMin({target, offset.y});
    _blockList->horizontal = expand;
}

void ToolSelectionController::SwitchBlockListState() {
    // Tested here as well as in SetBlockListState, since otherwise _isExpanded would flip while
    // the slide was refused, and the two would disagree.
    if (blockListAnimating_) return;
    _isExpanded = !_isExpanded;
    SetBlockListState(_isExpanded, true);
}

void ToolSelectionController::OnToolSelected(ToolView& toolView) {
    ToolView* previous = currentSelectedToolView_.Get();
    // Selecting the current entry again must not deselect it, because its highlight was switched
    // on just before this callback.
    if (previous && previous != &toolView) previous->Deselect();
    currentSelectedToolView_ = &toolView;
}

void ToolSelectionController::FirstBlockSetup() {
    if (!partsFound_) return;
    const glm::vec3 start = _content->LocalPosition();
    // Moves left by half a block width per index: index 4 with a width of 100 gives x = -200.
    const glm::vec3 end(-static_cast<float>(selectedToolViewAfterInitIndex_) * blockWidth_ * 0.5f, start.y, start.z);
    StartCoroutine(AnimateToolViews(start, end, _easingIn));
}

// Climbs from the view until the parent is the content. For a view outside the content it ends at
// the topmost ancestor, so a caller that needs a real entry must check the parent.
platform::Transform& ToolSelectionController::EntryOf(const ToolView& view) const {
    platform::Transform* entry = &view.GetTransform();
    while (entry->Parent() && entry->Parent() != _content.Get()) entry = entry->Parent();
    return *entry;
}

voxel::BlockType ToolSelectionController::GetSelectedBlockType() const {
    const ToolView* selected = currentSelectedToolView_.Get();
    return selected ? selected->BlockType() : voxel::BlockType::Unknown;
}

platform::Routine ToolSelectionController::AnimateBlockList(glm::vec2 initialPosition, glm::vec2 finalPosition,
                                                            platform::AnimationCurve curve) {
    blockListAnimating_ = true;
    // _isExpanded already holds the state the strip slides to.
    Slide slide{initialPosition, finalPosition, _isExpanded ? 1.0f : -1.0f, _isExpanded ? -1.0f : 1.0f, _content->LocalPosition(), {}};
    if (const ToolView* selected = currentSelectedToolView_.Get()) {
        if (platform::Transform* cell = selected->GetTransform().Parent())
            slide.selectedCell = dynamic_cast<platform::RectTransform*>(cell);
    }
    // Progress grows by speed times frame time, so a speed of 2 finishes in about half a second.
    // Curve values are clamped to 0..1, which cuts off any overshoot.
    for (float u = 0.0f; u < 1.0f;) {
        u += _listExpandSpeed * platform::Time::DeltaTime();
        ApplySlide(slide, Clamp01(curve.Evaluate(u)));
        co_await platform::NextFrame{};
    }
    // Lands exactly on the target, whatever the curve returned in the last frame.
    ApplySlide(slide, 1.0f);
    if (platform::ScrollRect* list = _blockList.Get()) list->horizontal = _isExpanded;
    blockListAnimating_ = false;
}

void ToolSelectionController::ApplySlide(const Slide& slide, float e) {
    platform::RectTransform* panel = rectTransform_.Get();
    platform::RectTransform* content = _content.Get();
    if (!panel || !content) return;
    // The offset is set before the scroll limit is computed, because ComputeListMaxScroll reads it
    // from the panel.
    panel->SetOffsetMin(glm::mix(slide.initialPosition, slide.finalPosition, e));
    listMaxScroll_ = ComputeListMaxScroll();
    // The target puts the selected cell half a block from the content's origin, but no further
    // left than the scroll limit. With a block width of 100 and a cell at x = 250 it is 50 - 250 =
    // -200; a limit of 150 raises it to -150.
    const platform::RectTransform* cell = slide.selectedCell.Get();
    // Keeps the selected entry in view; without one the content stays where it was.
    const float targetX = cell ? std::max(blockWidth_ * 0.5f - cell->LocalPosition().x, -listMaxScroll_) : slide.contentStart.x;
    // The scale passes through 0 halfway, so the arrow narrows to nothing and opens again
    // mirrored.
    SetArrowFacing(slide.fromFacing + (slide.toFacing - slide.fromFacing) * e);
    const glm::vec3 current = content->LocalPosition();
    content->SetLocalPosition(glm::mix(slide.contentStart, glm::vec3(targetX, current.y, current.z), e));
}

platform::Routine ToolSelectionController::AnimateToolViews(glm::vec3 initialPos, glm::vec3 endPos, platform::AnimationCurve curve) {
    // Sharing the slide's flag keeps an arrow press from moving the content while this routine
    // writes its position.
    blockListAnimating_ = true;
    for (float u = 0.0f; u < 1.0f;) {
        u += _blockFirstAnimationSpeed * platform::Time::DeltaTime();
        if (platform::RectTransform* content = _content.Get())
            content->SetLocalPosition(glm::mix(initialPos, endPos, Clamp01(curve.Evaluate(u))));
        co_await platform::NextFrame{};
    }
    // Cleared before the selection below, so a listener reacting to it can already start a slide.
    blockListAnimating_ = false;
    platform::RectTransform* content = _content.Get();
    const auto index = static_cast<size_t>(selectedToolViewAfterInitIndex_);
    // The content may have gone or be empty by now; a negative index would become a huge size_t
    // and fail this test too.
    if (!content || index >= content->ChildCount()) co_return;
    if (ToolView* view = content->GetChild(index).GetGameObject().GetComponentInChildren<ToolView>(true)) view->Select();
}

platform::Routine ToolSelectionController::ScrollToListEnd() {
    co_await platform::WaitForEndOfFrame{};
    listMaxScroll_ = ComputeListMaxScroll();
    if (platform::RectTransform* content = _content.Get()) {
        const glm::vec3 position = content->LocalPosition();
        content->SetLocalPosition({-listMaxScroll_, position.y, position.z});
    }
}

float ToolSelectionController::ComputeListMaxScroll() const {
    const platform::GridLayoutGroup* layout = blockListLayout_.Get();
    const platform::RectTransform* canvas = _canvasTransform.Get();
    const platform::RectTransform* panel = rectTransform_.Get();
    const platform::RectTransform* arrow = toggleArrowTransform_.Get();
    if (!layout || !canvas || !panel || !arrow) return 0.0f;
    // Content width minus the part of the canvas left free by the panel's offset and the arrow.
    // With a preferred width of 1200, canvas 1000, offset 400 and arrow 50, 550 is visible and 650
    // can be scrolled.
    return layout->PreferredWidth() - (canvas->Size().x - (panel->OffsetMin().x + arrow->Size().x));
}

void ToolSelectionController::SetArrowFacing(float x) {
    if (platform::RectTransform* arrow = toggleArrowTransform_.Get()) arrow->SetLocalScale({x, 1.0f, 1.0f});
}

}  // namespace games::voxel
