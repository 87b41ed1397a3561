/*
 * Adapts the palette to a drawing's numbered colours and tracks which of them are finished. Init
 * stores the drawing and starts Initialize, which builds one entry per colour and then sizes the
 * strip. An entry's index ties together its flag in colorEnded_, its view in colors_ and its place
 * under the content. Finishing a colour sets its flag, which blocks later selection through
 * OnToolSelected, and starts the fade and check mark animation.
 */
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"

#include <algorithm>
#include <string>

#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/ui/VoxelColoringToolView.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {
namespace {

// The text fade, the pop and the settling run one after another: 0.35 + 0.35 + 0.15 gives about
// 0.85 s for a finished entry.
constexpr float kFadeDuration = 0.35f;
constexpr float kCheckPopDuration = 0.35f;
constexpr float kCheckSettleDuration = 0.15f;
constexpr float kCheckPopScale = 1.1f;

// The clamp matters in a fade's last frame, where t usually passes 1.
float Lerp01(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void VoxelColoringToolSelectionController::Construct(gamesframework::AudioManager& audioManager) { audioManager_ = &audioManager; }

void VoxelColoringToolSelectionController::Init(std::shared_ptr<const VoxelColoringColorNumberData> data) {
    if (!data) {
        platform::EngineLog::Error("VoxelColoringToolSelectionController on '" + GetGameObject().Name() + "': Init without a drawing");
        return;
    }
    colorNumberConfiguration_ = std::move(data);
    const auto colors = static_cast<float>(colorNumberConfiguration_->ColorNumberConfiguration().size());
    // Limits the strip to the colours that exist: room for 5 blocks with 3 colours becomes 3.
    // FirstBlockSetup then sees that all entries fit and does not scroll.
    _numBlocksExpanded = std::min(_numBlocksExpanded, colors);
    _numBlocksCollapsed = std::min(_numBlocksCollapsed, colors);
    StartCoroutine(Initialize());
}

platform::Routine VoxelColoringToolSelectionController::Initialize() {
    const bool found = FindParts();
    // Both lists are emptied before CreateBlockList, whose callback appends to them.
    colorEnded_.clear();
    colors_.clear();
    if (found) {
        CreateBlockList();
        CalculateListSize();
        SetBlockListState(_isExpanded, false);
    }
    co_await platform::NextFrame{};
}

void VoxelColoringToolSelectionController::CreateBlockList() {
    // A call before Init has supplied a drawing makes no entries.
    if (!colorNumberConfiguration_) return;
    CreateColoredBlockList(colorNumberConfiguration_->ColorNumberConfiguration(), static_cast<int>(BlockType::ColorOne), _blockSpriteBase,
                           [this](ToolView& view) {
                               // Both lists grow together, before the entry is hooked up, because
                               // hooking may select it and OnToolSelected then looks up its flag.
                               colorEnded_.push_back(false);
                               colors_.emplace_back(&view);
                           });
}

void VoxelColoringToolSelectionController::OnToolSelected(ToolView& toolView) {
    const int index = IndexOf(toolView);
    if (index >= 0 && index < static_cast<int>(colorEnded_.size()) && colorEnded_[index]) {
        // Select has already lit the highlight, so it is taken back here; the current selection
        // stays as it was.
        toolView.Deselect();
        return;
    }
    ToolSelectionController::OnToolSelected(toolView);
}

void VoxelColoringToolSelectionController::FirstBlockSetup() {
    const size_t colors = colorNumberConfiguration_ ? colorNumberConfiguration_->ColorNumberConfiguration().size() : 0;
    // Scrolls when not all colours fit, as with 8 colours and room for 5; otherwise the selection
    // changes without movement.
    if (_numBlocksExpanded < static_cast<float>(colors)) {
        SetFirstWithAnimation();
    } else {
        SetFirstSelection();
    }
}

void VoxelColoringToolSelectionController::SetFirstWithAnimation() {
    const int next = FindNextNotFinishedColor();
    // With every colour finished there is no new target, and the earlier index stays.
    if (next != -1) selectedToolViewAfterInitIndex_ = next;
    ToolSelectionController::FirstBlockSetup();
}

void VoxelColoringToolSelectionController::SetFirstSelection() {
    const ToolView* current = currentSelectedToolView_.Get();
    if (!current) return;
    const int index = IndexOf(*current);
    const bool finished = index >= 0 && index < static_cast<int>(colorEnded_.size()) && colorEnded_[index];
    const int next = FindNextNotFinishedColor();
    // An unfinished current colour is kept; only a finished one gives way to the first open
    // colour.
    if (finished && next != -1) GoToColorType(next);
}

BlockType VoxelColoringToolSelectionController::GetBlockTypeByNumber(int number) const {
    // The number counts from zero, so 0 gives ColorOne.
    return static_cast<BlockType>(static_cast<int>(BlockType::ColorOne) + number);
}

void VoxelColoringToolSelectionController::GoToColorType(int index) {
    if (!IsEntry(index, "GoToColorType")) return;
    // SelectTool raises no event, so OnToolSelected does not run and this method must deselect the
    // old entry and record the new one itself. Going to the current entry leaves it highlighted,
    // since deselecting comes first.
    if (ToolView* current = currentSelectedToolView_.Get()) current->Deselect();
    ToolView* view = colors_[index].Get();
    currentSelectedToolView_ = view;
    if (view) view->SelectTool();
}

int VoxelColoringToolSelectionController::FindNextNotFinishedColor() const {
    // Searches from the start, not from the current colour: flags true, false, false give 1.
    const auto open = std::find(colorEnded_.begin(), colorEnded_.end(), false);
    return open == colorEnded_.end() ? -1 : static_cast<int>(open - colorEnded_.begin());
}

void VoxelColoringToolSelectionController::UpdateColorIcon(int number) {
    if (!IsEntry(number, "UpdateColorIcon") || colorEnded_[number]) return;
    // This colour is still counted as open, so a count above 1 means another remains. The last
    // colour to be finished plays no sound here.
    const auto open = std::count(colorEnded_.begin(), colorEnded_.end(), false);
    if (open > 1) {
        if (gamesframework::AudioManager* audio = audioManager_.Get()) audio->Play(VoxelContent::kColorCompleteId, false, 1.0f);
    }
    MarkFinished(number);
}

void VoxelColoringToolSelectionController::UpdateColorIconWithoutSound(int number) {
    if (!IsEntry(number, "UpdateColorIconWithoutSound") || colorEnded_[number]) return;
    MarkFinished(number);
}

void VoxelColoringToolSelectionController::MarkFinished(int index) {
    // Set before the animation starts, so the colour is refused at once rather than after the
    // fade, even if it has no view to animate.
    colorEnded_[index] = true;
    if (VoxelColoringToolView* view = ViewAt(index)) StartCoroutine(AnimateEnd(view));
}

void VoxelColoringToolSelectionController::EnableAllColors() {
    // Flags are rebuilt from the content's children, one for each, including a child without a
    // view, so that flag and sibling index stay aligned. If the content is gone the list stays
    // empty and IsEntry rejects every index.
    colorEnded_.clear();
    platform::RectTransform* content = _content.Get();
    if (!content) return;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        if (auto* view = content->GetChild(i).GetGameObject().GetComponentInChildren<VoxelColoringToolView>(true)) {
            view->ChangeAlpha(1.0f);
            if (platform::Text* number = view->Number()) {
                // Reverses FadeOutText, which leaves the number transparent and its object
                // inactive.
                number->color.a = 1.0f;
                number->GetGameObject().SetActive(true);
            }
            if (platform::Image* check = view->CheckImage()) check->GetTransform().SetLocalScale(glm::vec3(0.0f));
        }
        colorEnded_.push_back(false);
    }
}

platform::Routine VoxelColoringToolSelectionController::AnimateEnd(platform::Ref<VoxelColoringToolView> target) {
    if (!target) co_return;
    // Started without waiting, so the picture dims while the number fades out.
    StartCoroutine(FadeTexture(target));
    co_await FadeOutText(target->Number());
    // The entry may have been destroyed during the fade, so it is tested again before the check
    // mark is used.
    if (!target || !target->CheckImage()) co_return;
    platform::Ref<platform::Transform> check = &target->CheckImage()->GetTransform();
    // The check mark grows from nothing to 1.1 and then settles back to 1.
    co_await Scale(check, 0.0f, kCheckPopScale, kCheckPopDuration);
    co_await Scale(check, kCheckPopScale, 1.0f, kCheckSettleDuration);
}

platform::Routine VoxelColoringToolSelectionController::FadeTexture(platform::Ref<VoxelColoringToolView> target) {
    for (float t = 0.0f; t < 1.0f;) {
        t += platform::Time::DeltaTime() / kFadeDuration;
        if (target) target->ChangeAlpha(Lerp01(1.0f, 0.5f, t));
        co_await platform::NextFrame{};
    }
}

platform::Routine VoxelColoringToolSelectionController::FadeOutText(platform::Ref<platform::Text> text) {
    for (float t = 0.0f; t < 1.0f;) {
        t += platform::Time::DeltaTime() / kFadeDuration;
        if (text) text->color.a = Lerp01(1.0f, 0.0f, t);
        co_await platform::NextFrame{};
    }
    if (text) text->GetGameObject().SetActive(false);
}

platform::Routine VoxelColoringToolSelectionController::Scale(platform::Ref<platform::Transform> target, float from, float to,
                                                              float duration) {
    for (float t = 0.0f; t < 1.0f;) {
        t += platform::Time::DeltaTime() / duration;
        if (target) target->SetLocalScale(glm::vec3(Lerp01(from, to, t)));
        co_await platform::NextFrame{};
    }
}

bool VoxelColoringToolSelectionController::IsEntry(int index, const char* operation) const {
    // Both lists are tested because EnableAllColors rebuilds colorEnded_ alone, so their lengths
    // can differ.
    if (index >= 0 && index < static_cast<int>(colorEnded_.size()) && index < static_cast<int>(colors_.size())) return true;
    platform::EngineLog::Error(std::string("VoxelColoringToolSelectionController.") + operation + ": no entry " + std::to_string(index) +
                               " among " + std::to_string(colors_.size()));
    return false;
}

int VoxelColoringToolSelectionController::IndexOf(const ToolView& view) const {
    const platform::Transform& entry = EntryOf(view);
    // EntryOf can end outside the content, where a sibling index would mean nothing; -1 marks that
    // case.
    return entry.Parent() == _content.Get() ? static_cast<int>(entry.GetSiblingIndex()) : -1;
}

VoxelColoringToolView* VoxelColoringToolSelectionController::ViewAt(int index) const {
    platform::RectTransform* content = _content.Get();
    // Only the upper bound is tested: the index comes from MarkFinished, whose callers have passed
    // it through IsEntry.
    if (!content || index >= static_cast<int>(content->ChildCount())) return nullptr;
    return content->GetChild(static_cast<size_t>(index)).GetGameObject().GetComponentInChildren<VoxelColoringToolView>(true);
}

}  // namespace games::voxel
