/*
 * Forwards touch queries to one shared controller.
 */
#include "gamesframework/touch/InputManager.h"

#include <memory>

#include "gamesframework/touch/TouchControllerFactory.h"

namespace gamesframework {
namespace {

// The local static is built on the first call, exactly once even if threads race for it; later
// calls reuse it.
ITouchController& TouchController() {
    static const std::unique_ptr<ITouchController> touchController = TouchControllerFactory::Create();
    return *touchController;
}

}  // namespace

int InputManager::TouchCount() { return TouchController().TouchCount(); }

platform::Touch InputManager::GetTouch(int index) { return TouchController().GetTouch(index); }

}  // namespace gamesframework
