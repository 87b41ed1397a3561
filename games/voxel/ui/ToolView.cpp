/*
 * Turns a button click into a selection: Select shows the highlight and raises OnToolSelected, and
 * the palette listening there decides which other entry to deselect.
 */
#include "games/voxel/ui/ToolView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void ToolView::Awake() {
    // The picture and tint setters go through this reference and do nothing while it is null.
    blockImage_ = GetComponent<platform::Image>();
    if (platform::Button* button = _button.Get()) {
        clickListener_ = button->OnClick().AddListener([this] { Select(); });
    } else {
        platform::EngineLog::Warning("ToolView on '" + GetGameObject().Name() + "' has no button; it cannot be pressed");
    }
}

void ToolView::OnDestroy() {
    // The click listener captures a plain this pointer, so it must be removed before the view is
    // gone.
    if (platform::Button* button = _button.Get()) button->OnClick().RemoveListener(clickListener_);
    clickListener_ = 0;
}

void ToolView::SetBlockImage(std::shared_ptr<const platform::Sprite> sprite) {
    // The palette's icons are shared content; an image only reads its sprite.
    if (platform::Image* image = blockImage_.Get()) image->sprite = std::const_pointer_cast<platform::Sprite>(std::move(sprite));
}

void ToolView::SetBlockImageColor(platform::Color color) {
    if (platform::Image* image = blockImage_.Get()) image->color = color;
}

void ToolView::Select() {
    // The highlight comes before the event, so a listener that refuses the selection can call
    // Deselect and have the last word.
    SetHighlight(true);
    OnToolSelected.Invoke(*this);
}

void ToolView::Deselect() { SetHighlight(false); }

void ToolView::SelectTool() { SetHighlight(true); }

void ToolView::SetHighlight(bool on) {
    if (platform::Image* highlight = _selectedImage.Get()) highlight->SetEnabled(on);
    GetTransform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace games::voxel
