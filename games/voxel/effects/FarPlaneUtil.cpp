/*
 * Start ties each button that is present to a signed step, and a click adds that step to the
 * camera's far plane.
 */
#include "games/voxel/effects/FarPlaneUtil.h"

#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/StringFormat.h"

namespace games::voxel {

void FarPlaneUtil::ChangeFarPlaneValue(int delta) {
    // Steps add up: from 500, one coarse increase and one fine decrease give 590.
    if (_camera) _camera->farClipPlane += static_cast<float>(delta);
}

void FarPlaneUtil::Start() {
    Bind(_increaseFarPlane.Get(), CoarseStep);
    Bind(_increaseFarPlaneFine.Get(), FineStep);
    Bind(_decreaseFarPlane.Get(), -CoarseStep);
    Bind(_decreaseFarPlaneFine.Get(), -FineStep);
}

void FarPlaneUtil::Update() {
    if (_camera && _farPlaneText) _farPlaneText->SetText(platform::Format("Far Plane: {0}", _camera->farClipPlane));
}

void FarPlaneUtil::Bind(platform::Button* button, int delta) {
    if (!button) return;
    // The step is captured by value because Bind has returned long before a click.
    button->OnClick().AddListener([self = platform::Ref<FarPlaneUtil>(this), delta] {
        if (self) self->ChangeFarPlaneValue(delta);
    });
}

}  // namespace games::voxel
