/*
 * Switches off the current engine's simulation of the mouse by touches, once, in Start.
 */
#include "gamesframework/touch/DisableSimulateMouseAsTouch.h"

#include "platform/engine/Engine.h"

namespace gamesframework {

void DisableSimulateMouseAsTouch::Start() { platform::Engine::Current().GetInput().SetSimulateMouseWithTouches(false); }

}  // namespace gamesframework
