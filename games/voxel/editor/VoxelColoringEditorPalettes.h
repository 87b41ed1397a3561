#pragma once

#include <memory>
#include <vector>

#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace platform {
class Sprite;
}

namespace games::voxel {

class WorldData;

// What the editor's three palettes share: the entries are built by Init (the wrapper's call), not on
// waking, and a pressed entry is only passed on to the registered callbacks; the palette's own current
// entry stays the one it started with.
class VoxelColoringEditorPalette : public ToolSelectionController {
public:
    using ToolSelectedCallback = platform::Event<ToolView&>::Listener;
    using CallbackId = platform::Event<ToolView&>::ListenerId;

    void Awake() override {}
    void OnToolSelected(ToolView& toolView) override { _toolSelected.Invoke(toolView); }

    CallbackId RegisterCallback(ToolSelectedCallback callback) { return _toolSelected.AddListener(std::move(callback)); }
    void UnregisterCallback(CallbackId id) { _toolSelected.RemoveListener(id); }
    // Highlight off on the palette's current entry, when it has one.
    void DeselectTool();

protected:
    // The parts, the entries, the sizes and the expand state without animation; false when the scene
    // left a part out.
    bool BuildList();

    platform::Event<ToolView&> _toolSelected;
};

// The numbered blocks of the drawing's colours: entry i is type One + i, its swatch tinted with colour
// i and labelled i + 1.
class VoxelColoringEditorToolSelectionController : public VoxelColoringEditorPalette {
public:
    std::shared_ptr<const platform::Sprite> _blockSpriteBase;

    void Init(std::shared_ptr<const VoxelColoringColorNumberData> data);
    void CreateBlockList() override;
    static BlockType GetBlockTypeByNumber(int number);
    ToolView* GetCurrentTool() const { return CurrentSelectedToolView(); }
    void SetColorNumberConfiguration(std::shared_ptr<const VoxelColoringColorNumberData> data) {
        _colorNumberConfiguration = std::move(data);
    }

private:
    platform::Routine Initialize();

    std::shared_ptr<const VoxelColoringColorNumberData> _colorNumberConfiguration;
};

// The material blocks of the world data's block selection, as the free-build palette shows them.
class VoxelColoringEditorNormalToolSelector : public VoxelColoringEditorPalette {
public:
    void Init(const std::shared_ptr<const WorldData>& data);
};

// The coloured blocks of the drawing's colours: entry i is type ColorOne + i, tinted with colour i and
// labelled i + 1.
class VoxelColoringEditorColorToolSelector : public VoxelColoringEditorPalette {
public:
    std::shared_ptr<const platform::Sprite> _blockSpriteBase;

    void Init(std::shared_ptr<const VoxelColoringColorNumberData> data);
    void CreateBlockList() override;
    static BlockType GetBlockTypeByNumber(int number);
    void SetColorNumberConfiguration(std::shared_ptr<const VoxelColoringColorNumberData> data) {
        _colorNumberConfiguration = std::move(data);
    }

    const std::vector<bool>& ColorEnded() const { return _colorEnded; }
    const std::vector<platform::Ref<ToolView>>& Colors() const { return _colors; }

private:
    platform::Routine Initialize();

    std::shared_ptr<const VoxelColoringColorNumberData> _colorNumberConfiguration;
    std::vector<bool> _colorEnded;
    std::vector<platform::Ref<ToolView>> _colors;
};

}  // namespace games::voxel
