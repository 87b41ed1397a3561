/*
 * Turns a click into a direct scene change through the engine's scene manager; an empty scene name
 * is reported and leaves the selected page untouched.
 */
#include "games/coloringbook/OpenSceneOnClickController.h"

#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "platform/core/EngineServices.h"
#include "platform/scenes/SceneManager.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

void OpenSceneOnClickController::OnPointerClick(platform::PointerEventData&) {
    if (SceneName.empty()) {
        platform::EngineLog::Warning("OpenSceneOnClickController: no scene name; the click opens nothing");
        return;
    }
    // The page is held in a static, so changing scenes would not release it.
    PaintingCanvas::SelectedPage = nullptr;
    platform::EngineServices::Current().GetSceneManager().LoadSceneAsync(SceneName, {platform::LoadSceneMode::Single});
}

}  // namespace games::coloringbook
