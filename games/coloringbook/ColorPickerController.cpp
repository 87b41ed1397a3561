/*
 * Drives a sliding list of palette cells from two inputs, the current tool and the index of the
 * chosen entry. A tool selection stores both and starts one coroutine that moves the list and, for
 * a drawing tool, rebuilds it from the shared feed. A press on a cell travels back through the
 * callback set while the cell was filled, updates the chosen index and is passed on to the
 * listeners. Construct has to come before the first rebuild, since without a container no cells
 * are made.
 */
#include "games/coloringbook/ColorPickerController.h"

#include <algorithm>

#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ToolColorItem.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/di/Container.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {
namespace {

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t) { return from + (to - from) * t; }
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void ColorPickerController::Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger,
                                      platform::Container& container) {
    audioManager_ = &audioManager;
    logger_ = &logger;
    container_ = &container;
}

void ColorPickerController::Awake() {
    canvasGroup_ = GetComponent<platform::CanvasGroup>();
    // The feed starts as an empty list, not null, because the cell count and the index lookup
    // dereference it unchecked. A feed handed over before Awake would be replaced here.
    colorFeed_ = std::make_shared<std::vector<std::string>>();
}

void ColorPickerController::Start() {
    // Starting from a tool without a list makes the first drawing tool take the path that only
    // slides in. A tool selected before Start would be overwritten by this.
    currentlySelectedTool_ = ToolID::Wand;
    SetContentPosition(_deactivatedPlace);
}

// Listeners are kept as raw pointers and not owned, so each must unregister before it is
// destroyed. One registered twice is told twice, and a single unregistering removes both entries.
void ColorPickerController::RegisterColorPickedListener(IColorPickedListener* listener) {
    if (listener) colorPickedListeners_.push_back(listener);
}

void ColorPickerController::UnregisterColorPickedListener(IColorPickedListener* listener) { std::erase(colorPickedListeners_, listener); }

void ColorPickerController::BuildColorList(std::shared_ptr<std::vector<std::string>> colors) {
    if (colors) colorFeed_ = std::move(colors);
}

void ColorPickerController::OnToolSelected(ToolID id, std::shared_ptr<ToolRenderEffect> toolRenderEffect) {
    // The index is set before the tool changes because the rebuild uses it to mark the chosen
    // cell. Wand and eraser leave it alone; an effect missing from the feed gives -1, so no cell
    // is marked.
    if (IsNotWandOrEraser(id)) currentColorIndex_ = toolRenderEffect ? IndexInFeed(toolRenderEffect->Name()) : -1;
    ChangeTool(id);
}

int ColorPickerController::GetNumOfCells() const {
    return IsNotWandOrEraser(currentlySelectedTool_) ? static_cast<int>(colorFeed_->size()) : 0;
}

std::string ColorPickerController::GetCellPrefab() const {
    // The template's place is the tool's enum value less one, so `_prefabs` must follow the order
    // of ToolID. A list that is too short gives an empty name.
    const int position = IsNotWandOrEraser(currentlySelectedTool_) ? static_cast<int>(currentlySelectedTool_) - 1 : 0;
    return position < static_cast<int>(_prefabs.size()) ? _prefabs[static_cast<size_t>(position)] : "";
}

void ColorPickerController::PopulateEachCell(platform::GameObject& cell, int index) {
    if (colorFeed_->empty() || !IsNotWandOrEraser(currentlySelectedTool_) || !_colorHelper) return;
    ToolColorItem* item = cell.GetComponentInChildren<ToolColorItem>();
    if (!item) {
        platform::EngineLog::Error("ColorPickerController: the cell template '" + GetCellPrefab() + "' has no ToolColorItem");
        return;
    }
    // A cell being refilled that showed the chosen entry first gives up the selection and stops
    // its animation, so that neither carries over to its new entry.
    if (item->Index != -1 && item->Index == currentColorIndex_) {
        selectedColorItem_ = nullptr;
        item->StopAllCoroutines();
    }
    item->Index = index;
    item->State = ButtonState::Unselected;
    item->audioManager = audioManager_;
    item->Setup(_colorHelper->ParseToolEffectProperty((*colorFeed_)[static_cast<size_t>(index)]));
    if (index == currentColorIndex_) {
        item->State = ButtonState::Selected;
        selectedColorItem_ = item;
        item->InitializePosition(item->SelectedPosition);
    }
    // The callback keeps a Ref and looks it up at each press, so a cell that outlives the picker
    // finds null and does nothing.
    item->HaveBeenSelected = [self = platform::Ref<ColorPickerController>(this)](ToolColorItem& chosen) {
        if (ColorPickerController* picker = self.Get()) picker->ColorHaveBeenSelected(chosen);
    };
}

void ColorPickerController::ChangeTool(ToolID tool) {
    if (logger_) {
        logger_->LogDebug("[ColoringBookColorsController] Tool Changed");
        logger_->LogDebug(std::string("[ColoringBook] CurrentTool ") + ToolName(currentlySelectedTool_) + " Selected: " + ToolName(tool));
    }
    // One coroutine at a time may move the list; an earlier one still running would set the
    // position and the alpha against the new one.
    StopAllCoroutines();
    const bool fromList = IsNotWandOrEraser(currentlySelectedTool_);
    const bool toList = IsNotWandOrEraser(tool);
    if (!fromList && !toList) return;  // the list stays out of view
    // Stored before a coroutine starts, as the rebuild reads the cell count and the template from
    // this field. Picking the same drawing tool again replays the whole change.
    currentlySelectedTool_ = tool;
    if (!fromList) {
        StartCoroutine(TurnOnList());
    } else if (toList) {
        StartCoroutine(ChangeToolAnimation());
    } else {
        StartCoroutine(TurnOffList());
    }
}

void ColorPickerController::ColorHaveBeenSelected(ToolColorItem& colorItem) {
    // The comparison keeps a second press on the chosen cell from unselecting it.
    if (ToolColorItem* previous = selectedColorItem_.Get(); previous && previous != &colorItem) previous->Unselect();
    selectedColorItem_ = &colorItem;
    // Keeping the index as well as the cell lets the choice survive a rebuild, which destroys the
    // cell.
    currentColorIndex_ = colorItem.ToolRenderEffect ? IndexInFeed(colorItem.ToolRenderEffect->Name()) : -1;
    NotifyColorSelectionListeners(colorItem.ToolRenderEffect);
}

void ColorPickerController::NotifyColorSelectionListeners(const std::shared_ptr<ToolRenderEffect>& toolRenderEffect) {
    // The loop runs over a copy, so a listener may register or unregister during its call without
    // invalidating the iteration.
    for (IColorPickedListener* listener : std::vector<IColorPickedListener*>(colorPickedListeners_))
        listener->OnColorPicked(toolRenderEffect);
}

platform::Routine ColorPickerController::TurnOnList() {
    co_await RebuildList();
    co_await FadeInContent();
    co_await MoveContentIn();
}

// The slide starts from wherever the list is now, so stopping a slide-in halfway causes no jump.
platform::Routine ColorPickerController::TurnOffList() { co_await MoveContentOut(true, ContentPosition(), _deactivatedPlace); }

// The old cells fade in place, the list jumps to its parked position, and only there is it rebuilt
// and made opaque again, so the exchange of cells happens out of sight.
platform::Routine ColorPickerController::ChangeToolAnimation() {
    co_await FadeOutContent();
    co_await MoveContentOut(false, {}, {});
    co_await RebuildList();
    co_await FadeInContent();
    co_await MoveContentIn();
}

platform::Routine ColorPickerController::FadeOutContent() {
    for (float t = 0.0f; t < 1.0f;) {
        // At a speed of 6 and 60 frames a second `t` grows by 0.1, about ten frames in all. The
        // last step may pass 1, which is why the eased value is clamped.
        t += _fadeSpeed * platform::Time::DeltaTime();
        if (platform::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(1.0f - Clamp01(_easeIn.Evaluate(t)));
        co_await platform::NextFrame();
    }
}

platform::Routine ColorPickerController::FadeInContent() {
    if (platform::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(1.0f);
    co_await platform::NextFrame();
}

platform::Routine ColorPickerController::MoveContentOut(bool wandOrEraser, glm::vec3 initialValue, glm::vec3 endValue) {
    // A change between drawing tools needs no slide, as the list has already faded; the two
    // position arguments are ignored then.
    if (!wandOrEraser) {
        SetContentPosition(_deactivatedPlace);
        co_await platform::NextFrame();
        co_return;
    }
    for (float t = 0.0f; t < 1.0f;) {
        t += _moveOutSpeed * platform::Time::DeltaTime();
        SetContentPosition(Lerp(initialValue, endValue, Clamp01(_easeIn.Evaluate(t))));
        co_await platform::NextFrame();
    }
    if (logger_) logger_->LogDebug("[ColorPickerController] End Move out");
}

platform::Routine ColorPickerController::MoveContentIn() {
    for (float t = 0.0f; t < 1.0f;) {
        t += _moveInSpeed * platform::Time::DeltaTime();
        SetContentPosition(Lerp(_deactivatedPlace, _activePlace, Clamp01(_easeOut.Evaluate(t))));
        co_await platform::NextFrame();
    }
    if (logger_) logger_->LogDebug("[ColorPickerController] End Move In");
}

// Every entry gets a cell of the current tool's template, in feed order.
platform::Routine ColorPickerController::RebuildList() {
    platform::RectTransform* content = _contentTransform.Get();
    if (content && container_) {
        // Counting down keeps the remaining indices valid even if a destroyed child leaves its
        // parent at once.
        for (size_t i = content->ChildCount(); i-- > 0;) platform::Object::Destroy(&content->GetChild(i).GetGameObject());
        selectedColorItem_ = nullptr;
        const std::string prefab = GetCellPrefab();
        for (int i = 0; i < GetNumOfCells(); ++i) PopulateEachCell(container_->InstantiatePrefab(prefab, content), i);
    }
    co_await platform::NextFrame();
}

int ColorPickerController::IndexInFeed(const std::string& name) const {
    // For entries that occur twice the first position is returned, so choosing the second copy
    // marks the first after a rebuild.
    const auto found = std::find(colorFeed_->begin(), colorFeed_->end(), name);
    return found == colorFeed_->end() ? -1 : static_cast<int>(found - colorFeed_->begin());
}

void ColorPickerController::SetContentPosition(glm::vec3 position) {
    if (platform::RectTransform* content = _contentTransform.Get()) content->SetLocalPosition(position);
}

glm::vec3 ColorPickerController::ContentPosition() const {
    const platform::RectTransform* content = _contentTransform.Get();
    return content ? content->LocalPosition() : _deactivatedPlace;
}

}  // namespace games::coloringbook
