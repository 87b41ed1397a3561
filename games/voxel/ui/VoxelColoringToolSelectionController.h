#pragma once

#include <memory>
#include <vector>

#include "games/voxel/ui/ToolSelectionController.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace games::voxel {

class VoxelColoringColorNumberData;
class VoxelColoringToolView;

// The colour palette of the colour-by-number games: one VoxelColoringToolView per colour of the
// drawing, entry k of block type ColorOne + k labelled k + 1. Built by Init (not on creation). A
// finished colour cannot be chosen by a press; finishing one fades its swatch to half alpha and its
// number out and pops its check mark in. Entry indexes are the entries' sibling indexes under the
// content and index _colorEnded and _colors.
class VoxelColoringToolSelectionController : public ToolSelectionController {
public:
    std::shared_ptr<platform::Sprite> _blockSpriteBase;  // the swatch every entry shows, tinted

    VoxelColoringToolSelectionController() { _isExpanded = true; }

    void Construct(gamesframework::AudioManager& audioManager);
    // The palette is built by Init.
    void Awake() override {}

    void SetColorNumberConfiguration(std::shared_ptr<const VoxelColoringColorNumberData> data) {
        colorNumberConfiguration_ = std::move(data);
    }
    // Keeps the drawing, caps the visible entry counts at its number of colours and starts Initialize.
    void Init(std::shared_ptr<const VoxelColoringColorNumberData> data);
    // Builds the entries and sizes the list in its first step, then waits a frame.
    platform::Routine Initialize();

    void CreateBlockList() override;
    // A press on a finished colour is undone; the chosen colour stays.
    void OnToolSelected(ToolView& toolView) override;
    // Slides to the first unfinished colour when the list is longer than the strip shows; else moves
    // a finished current selection to the first unfinished colour.
    void FirstBlockSetup() override;

    voxel::BlockType GetBlockTypeByNumber(int number) const;
    // Makes entry `index` current and shows it selected, without its selection event.
    void GoToColorType(int index);
    // The first unfinished entry, or -1.
    int FindNextNotFinishedColor() const;
    // Marks entry `number` finished: "color_complete" while another colour is still open, then the
    // finish animation. Nothing for a finished entry.
    void UpdateColorIcon(int number);
    void UpdateColorIconWithoutSound(int number);
    // Every entry unfinished again: full swatch and number, check mark at scale 0.
    void EnableAllColors();
    void SetFirstWithAnimation();
    void SetFirstSelection();

    platform::Routine AnimateEnd(platform::Ref<VoxelColoringToolView> target);
    platform::Routine FadeTexture(platform::Ref<VoxelColoringToolView> target);
    platform::Routine FadeOutText(platform::Ref<platform::Text> text);
    platform::Routine Scale(platform::Ref<platform::Transform> target, float from, float to, float duration);

    const std::vector<bool>& ColorEnded() const { return colorEnded_; }
    const std::vector<platform::Ref<ToolView>>& Colors() const { return colors_; }

private:
    // Logs and answers false for an index outside the entries.
    bool IsEntry(int index, const char* operation) const;
    int IndexOf(const ToolView& view) const;
    VoxelColoringToolView* ViewAt(int index) const;
    void MarkFinished(int index);

    std::shared_ptr<const VoxelColoringColorNumberData> colorNumberConfiguration_;
    std::vector<bool> colorEnded_;
    std::vector<platform::Ref<ToolView>> colors_;
    platform::Ref<gamesframework::AudioManager> audioManager_;
};

}  // namespace games::voxel
