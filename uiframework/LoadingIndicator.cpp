/*
 * Shows and hides the spinner by setting its canvas group's alpha to 1 or 0; the object itself is
 * not deactivated.
 */
#include "uiframework/LoadingIndicator.h"

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace uiframework {

void LoadingIndicator::Awake() { SetVisible(false); }

void LoadingIndicator::SetVisible(bool visible) {
    if (!canvasGroup) {
        platform::EngineLog::Error("LoadingIndicator on '" + GetGameObject().Name() + "' has no canvasGroup");
        return;
    }
    canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

}  // namespace uiframework
