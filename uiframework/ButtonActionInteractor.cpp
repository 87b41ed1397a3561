/*
 * Stores one callable and runs it on request; assigning an empty function clears it, so later
 * presses do nothing.
 */
#include "uiframework/ButtonActionInteractor.h"

#include <utility>

namespace uiframework {

void ButtonActionInteractor::ExecuteAction() {
    if (buttonAction_) buttonAction_();
}

void ButtonActionInteractor::AssignAction(std::function<void()> action) { buttonAction_ = std::move(action); }

}  // namespace uiframework
