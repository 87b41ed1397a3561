#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "games/voxel/world/BlockSelectionData.h"
#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/ColorNumberPair.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace platform

namespace games::voxel {

class ToolView;

// The block palette: a horizontal strip of ToolViews in a scroll view at the screen's edge. The arrow
// slides the strip out (expanded: its left offset at `ExpandedPosx`, horizontal scrolling on) and in
// (collapsed); the greeting scroll (FirstBlockSetup) moves the list to `_selectedBlockAfterInit` and
// selects it. While a slide or the greeting scroll runs, presses on the arrow are ignored.
//
// The colour palettes derive from it: they build their entries later (overriding the creation step
// and CreateBlockList) and reuse the sizes, the slides and the selection.
class ToolSelectionController : public platform::Component {
public:
    voxel::BlockType _initialBlockType = voxel::BlockType::Dirt;
    voxel::BlockType _selectedBlockAfterInit = voxel::BlockType::Dirt;
    std::string _blockListElementPrefab;  // one entry; its root or a child holds a ToolView
    platform::Ref<platform::RectTransform> _content;
    float _numBlocksCollapsed = 1.0f;
    float _numBlocksExpanded = 1.0f;
    platform::Ref<platform::Button> _toggleArrow;
    platform::Ref<platform::ScrollRect> _blockList;
    float _listExpandSpeed = 1.0f;           // interpolation units per second of the slide
    float _blockFirstAnimationSpeed = 1.0f;  // of the greeting scroll
    platform::AnimationCurve _easingOut = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    platform::AnimationCurve _easingIn = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    platform::Ref<platform::RectTransform> _canvasTransform;
    float _iPadScale = 1.0f;
    bool _isExpanded = true;

    // Creation step: takes the world's block selection, builds the entries, computes the sizes and
    // applies the expand state without animation.
    void Awake() override;
    // Scrolls the list fully to its end once the first frame is laid out (the colour palettes are
    // built by then when the game initialised them on enabling).
    void Start() override;

    virtual void CreateBlockList();
    void CalculateListSize();
    void SetBlockListState(bool expand, bool shouldAnimate);
    void SwitchBlockListState();
    virtual void OnToolSelected(ToolView& toolView);
    virtual void FirstBlockSetup();
    // The selected entry's block type; Unknown while none is selected.
    voxel::BlockType GetSelectedBlockType() const;

    platform::Routine AnimateBlockList(glm::vec2 initialPosition, glm::vec2 finalPosition, platform::AnimationCurve curve);
    platform::Routine AnimateToolViews(glm::vec3 initialPos, glm::vec3 endPos, platform::AnimationCurve curve);

    bool BlockListAnimating() const { return blockListAnimating_; }
    ToolView* CurrentSelectedToolView() const { return currentSelectedToolView_.Get(); }
    float ExpandedPosx() const { return expandedPosx_; }
    float CollapsedPosx() const { return collapsedPosx_; }
    float BlockWidth() const { return blockWidth_; }
    float ListMaxScroll() const { return listMaxScroll_; }
    int SelectedToolViewAfterInitIndex() const { return selectedToolViewAfterInitIndex_; }

protected:
    // Takes the arrow's rectangle and the content's grid; false (with a log line) when the scene left
    // a part of the palette out.
    bool FindParts();
    // Makes one entry under the content from the entry prefab: its ToolView shows `picture` tinted
    // with `tint`, has `type`, and the view and the entry are named after the type. Null (with a log
    // line) when the prefab cannot be made or has no ToolView.
    ToolView* MakeEntry(const std::shared_ptr<const platform::Sprite>& picture, platform::Color tint, voxel::BlockType type);
    // Hooks a made entry to the palette: the selection callback, the initial selection and the
    // greeting scroll's target. `position` counts the entries made before it.
    void AddToolView(ToolView& view, int position);
    // The entries of the colour palettes, one per colour in list order: entry k has type typeBase + k
    // (the list ends where that would reach Unknown), shows `swatch` tinted with the colour, and its
    // first text shows k + 1 in the colour's TextColor with its first outline in OutlineColor. `made`
    // runs for each entry before it is hooked to the palette, which may select it.
    void CreateColoredBlockList(const std::vector<ColorNumberPair>& colors, int typeBase,
                                const std::shared_ptr<const platform::Sprite>& swatch, const std::function<void(ToolView&)>& made = {});
    // The entry (the content's child) that holds the view.
    platform::Transform& EntryOf(const ToolView& view) const;
    // How far the content can scroll left with the palette's current left offset.
    float ComputeListMaxScroll() const;

    bool blockListAnimating_ = false;
    platform::Ref<ToolView> currentSelectedToolView_;
    platform::Ref<platform::RectTransform> rectTransform_;
    platform::Ref<platform::GridLayoutGroup> blockListLayout_;
    float expandedPosx_ = 0.0f;
    float collapsedPosx_ = 0.0f;
    float blockWidth_ = 0.0f;
    float listMaxScroll_ = 0.0f;
    platform::Ref<platform::RectTransform> toggleArrowTransform_;
    int selectedToolViewAfterInitIndex_ = 0;
    std::shared_ptr<const BlockSelectionData> blockSelectionData_;

private:
    platform::Routine ScrollToListEnd();
    // One frame of the slide at eased progress e.
    struct Slide;
    void ApplySlide(const Slide& slide, float e);
    void SetArrowFacing(float x);

    uint64_t arrowListener_ = 0;
    bool partsFound_ = false;
};

}  // namespace games::voxel
