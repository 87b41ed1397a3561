/*
 * Puts the one-based row number into the first Text of a row, so index 0 shows "1".
 */
#include "gamesframework/lists/RecycleVerticalListViewExampleController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void RecycleVerticalListViewExampleController::PopulateEachCell(platform::GameObject& cell, int index) {
    platform::Text* label = cell.GetComponentInChildren<platform::Text>();
    // A template without a Text costs only a warning; the row's content stays as it is.
    if (!label) {
        platform::EngineLog::Warning("[RecycleVerticalListViewExampleController] The row '" + cell.Name() +
                                     "' has no Text to show its number");
        return;
    }
    label->SetText(std::to_string(index + 1));
}

}  // namespace gamesframework
