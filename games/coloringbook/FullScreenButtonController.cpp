#include "games/coloringbook/FullScreenButtonController.h"

#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

void FullScreenButtonController::Start() {
    auto* button = GetGameObject().GetComponent<platform::Button>();
    if (!button) {
        platform::EngineLog::Warning("FullScreenButtonController on '" + GetGameObject().Name() + "': no button on the object");
        return;
    }
    // The screen size is the device's and stays as it is; only the mode flips.
    button->OnClick().AddListener([] {
        platform::QualitySettings& quality = platform::Engine::Current().Quality();
        quality.SetFullScreen(!quality.FullScreen());
    });
}

}  // namespace games::coloringbook
