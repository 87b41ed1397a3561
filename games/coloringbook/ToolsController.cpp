/*
 * Keeps track of the current tool and rewrites the shared line settings whenever the tool or its
 * colour changes. Awake wires each tool's click callback to ToolHaveBeenSelected; Init then hands
 * out the start effects and makes the first selection through SelectTool. Picked colours arrive
 * through OnColorPicked and go to the current tool. Each selection ends by telling the listeners,
 * and the canvas calls back through a static hook at the start of a line. Tools are looked up by
 * using the ToolID value as an index into _tools.
 */
#include "games/coloringbook/ToolsController.h"

#include <algorithm>

#include "games/coloringbook/ColoringBookTool.h"
#include "games/coloringbook/canvas/LineSettings.h"
#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/EngineServices.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Random.h"

namespace games::coloringbook {

void ToolsController::Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger) {
    audioManager_ = &audioManager;
    logger_ = &logger;
}

void ToolsController::Awake() {
    for (const platform::Ref<ColoringBookTool>& ref : _tools) {
        ColoringBookTool* tool = ref.Get();
        if (!tool) continue;
        tool->SetState(ButtonState::Unselected);
        // The callback holds a Ref and checks it on each call instead of capturing a bare pointer
        // to the controller.
        tool->HaveBeenSelected = [self = platform::Ref<ToolsController>(this)](ToolID id) {
            if (ToolsController* controller = self.Get()) controller->ToolHaveBeenSelected(id);
        };
    }
    NumberOfTools = static_cast<int>(_tools.size());
}

// The hook is static and would otherwise outlast this object.
void ToolsController::OnDestroy() { PaintingCanvas::BeginLineHook = nullptr; }

void ToolsController::Init(const std::vector<std::shared_ptr<ToolRenderEffect>>& toolRenderEffect, std::vector<std::string> randomColors) {
    randomColorsList_ = std::move(randomColors);
    for (ToolID id : {ToolID::Brush, ToolID::Pen, ToolID::Pencil}) {
        // The ToolID value is also the index into the effects, so entry 0 (the wand's) is not
        // read. A list of three entries serves the brush and pen but leaves the pencil as it was.
        const auto position = static_cast<size_t>(id);
        if (ColoringBookTool* tool = ToolAt(static_cast<int>(id)); tool && position < toolRenderEffect.size())
            tool->ColorPicked(toolRenderEffect[position]);
    }
    // The upper end of Range is exclusive, hence the + 1: the draw is from 1 to 3, brush to
    // pencil.
    const int start =
        platform::EngineServices::Current().GetRandom().Range(static_cast<int>(ToolID::Brush), static_cast<int>(ToolID::Pencil) + 1);
    PaintingCanvas::BeginLineHook = [self = platform::Ref<ToolsController>(this)] {
        if (ToolsController* controller = self.Get()) controller->OnBeginLine();
    };
    // Comes last because it draws from the random colours and passes the tool's effect to the
    // listeners, so both have to be in place.
    SelectTool(static_cast<ToolID>(start));
}

void ToolsController::SelectTool(ToolID selectedId) {
    ColoringBookTool* tool = ToolAt(static_cast<int>(selectedId));
    if (!tool) {
        platform::EngineLog::Error(std::string("ToolsController.SelectTool: there is no ") + ToolName(selectedId) +
                                   " tool; nothing is selected");
        return;
    }
    // Unlike ToolHaveBeenSelected, this does not unselect the tool that was current before.
    tool->InitializeScale(tool->SelectedScale());
    tool->TurnOnOutline();
    tool->SetState(ButtonState::Selected);
    currentlySelected_ = static_cast<int>(selectedId);
    if (LineSettings* settings = _lineConfig.Get()) tool->ConfigureLineConfig(*settings, GetRandomColor());
    NotifyToolSelectionListeners(selectedId);
}

// Listeners are not owned and have to unregister before they are destroyed. One registered twice
// is called twice per selection, and a single unregister removes both entries.
void ToolsController::RegisterToolSelectionListener(IToolSelectionListener* listener) {
    if (listener) toolSelectionListeners_.push_back(listener);
}

void ToolsController::UnregisterToolSelectionListener(IToolSelectionListener* listener) { std::erase(toolSelectionListeners_, listener); }

void ToolsController::OnColorPicked(std::shared_ptr<ToolRenderEffect> toolRenderEffect) { ColorHasBeenPicked(std::move(toolRenderEffect)); }

std::string ToolsController::GetRandomColor() const {
    // Range needs at least one entry to index, so an empty list gives an empty string.
    if (randomColorsList_.empty()) return "";
    const int index = platform::EngineServices::Current().GetRandom().Range(0, static_cast<int>(randomColorsList_.size()));
    return randomColorsList_[static_cast<size_t>(index)];
}

// Searches by the tool's own ID, whether or not it is selected, and returns its position in
// _tools, or -1 when none matches.
int ToolsController::FindSelectedTool(ToolID id) const {
    for (size_t i = 0; i < _tools.size(); ++i) {
        if (const ColoringBookTool* tool = _tools[i].Get(); tool && tool->ID() == id) return static_cast<int>(i);
    }
    return -1;
}

void ToolsController::ToolHaveBeenSelected(ToolID id) {
    // The previous tool has to be fetched before currentlySelected_ changes, since Current() looks
    // it up through that field.
    if (ColoringBookTool* previous = Current()) previous->Unselect();
    currentlySelected_ = static_cast<int>(id);
    ColoringBookTool* tool = Current();
    if (LineSettings* settings = _lineConfig.Get(); tool && settings) tool->ConfigureLineConfig(*settings, "");
    NotifyToolSelectionListeners(id);
}

void ToolsController::ColorHasBeenPicked(std::shared_ptr<ToolRenderEffect> toolRenderEffect) {
    ColoringBookTool* tool = Current();
    if (!tool) return;
    // The tool takes the new effect first, so that the settings are then written by a tool that
    // already holds it.
    tool->ColorPicked(std::move(toolRenderEffect));
    if (LineSettings* settings = _lineConfig.Get()) tool->ConfigureLineConfig(*settings, "");
}

void ToolsController::NotifyToolSelectionListeners(ToolID id) {
    const ColoringBookTool* tool = ToolAt(static_cast<int>(id));
    const std::shared_ptr<ToolRenderEffect> effect = tool ? tool->GetToolRenderEffect() : nullptr;
    // Iterates over a copy, so a listener may register or unregister from inside the call; the
    // change counts from the next round.
    for (IToolSelectionListener* listener : std::vector<IToolSelectionListener*>(toolSelectionListeners_))
        listener->OnToolSelected(id, effect);
}

void ToolsController::OnBeginLine() {
    // The hook fires for strokes of any tool, but only the wand gets a sound and a new colour for
    // each one.
    if (currentlySelected_ != static_cast<int>(ToolID::Wand)) return;
    if (audioManager_) audioManager_->Play(kWandSound, nullptr, false);
    ColoringBookTool* wand = Current();
    if (LineSettings* settings = _lineConfig.Get(); wand && settings) wand->ConfigureLineConfig(*settings, GetRandomColor());
}

ColoringBookTool* ToolsController::ToolAt(int position) const {
    // Gives null for a position outside the list as well as for an empty slot, so callers need
    // only one check.
    if (position < 0 || position >= static_cast<int>(_tools.size())) return nullptr;
    return _tools[static_cast<size_t>(position)].Get();
}

}  // namespace games::coloringbook
