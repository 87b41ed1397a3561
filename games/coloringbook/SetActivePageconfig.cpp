/*
 * Passes a click on to the painting canvas as a change of page; if either the canvas or the page
 * is missing, it warns and leaves the current page in place.
 */
#include "games/coloringbook/SetActivePageconfig.h"

#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

void SetActivePageconfig::OnPointerClick(platform::PointerEventData&) {
    PaintingCanvas* canvas = Canvas.Get();
    if (!canvas || !PageConfig) {
        platform::EngineLog::Warning("SetActivePageconfig: a canvas and a page are needed; the click changes nothing");
        return;
    }
    canvas->SetActivePageConfig(PageConfig);
}

}  // namespace games::coloringbook
