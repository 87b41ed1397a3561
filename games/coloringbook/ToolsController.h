#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ToolSelectionListeners.h"
#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::coloringbook {

class ColoringBookTool;
class LineSettings;

// The five tools: which one is current, and the stroke settings it writes; gives the wand a fresh
// random colour at the start of every stroke.
class ToolsController : public platform::Component, public IColorPickedListener {
public:
    static constexpr const char* kWandSound = "WandSelect";

    // Each tool at the position of its ToolID value.
    std::vector<platform::Ref<ColoringBookTool>> _tools;
    platform::Ref<LineSettings> _lineConfig;
    int NumberOfTools = 0;

    void Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger);
    void Awake() override;
    void OnDestroy() override;

    // The brush, pen and pencil take the start effects at their positions; a start tool of those
    // three is drawn and selected; the canvas's line hook becomes OnBeginLine.
    void Init(const std::vector<std::shared_ptr<ToolRenderEffect>>& toolRenderEffect, std::vector<std::string> randomColors);
    // Selects without animation or sound.
    void SelectTool(ToolID selectedId);
    void RegisterToolSelectionListener(IToolSelectionListener* listener);
    void UnregisterToolSelectionListener(IToolSelectionListener* listener);
    void OnColorPicked(std::shared_ptr<ToolRenderEffect> toolRenderEffect) override;
    std::string GetRandomColor() const;
    int FindSelectedTool(ToolID id) const;
    void ToolHaveBeenSelected(ToolID id);
    void ColorHasBeenPicked(std::shared_ptr<ToolRenderEffect> toolRenderEffect);
    void NotifyToolSelectionListeners(ToolID id);
    void OnBeginLine();

    ToolID CurrentTool() const { return static_cast<ToolID>(currentlySelected_); }

private:
    ColoringBookTool* ToolAt(int position) const;
    ColoringBookTool* Current() const { return ToolAt(currentlySelected_); }

    gamesframework::AudioManager* audioManager_ = nullptr;
    logger::TbLogger* logger_ = nullptr;
    std::vector<std::string> randomColorsList_;
    int currentlySelected_ = 0;
    std::vector<IToolSelectionListener*> toolSelectionListeners_;
};

}  // namespace games::coloringbook
