/*
 * Forwards both calls to the engine's static Input and keeps no state of its own.
 */
#include "gamesframework/touch/TouchControllerMobile.h"

#include "platform/input/Input.h"

namespace gamesframework {

int TouchControllerMobile::TouchCount() { return platform::Input::TouchCount(); }

platform::Touch TouchControllerMobile::GetTouch(int index) { return platform::Input::GetTouch(index); }

}  // namespace gamesframework
