/*
 * Switches off the engine's mouse simulation from touches when the component starts.
 */
#include "gamesframework/DisableSimulateMouseAsTouch.h"

#include "platform/core/Engine.h"

namespace gamesframework {

void DisableSimulateMouseAsTouch::Start() { platform::Engine::Current().GetInput().SetSimulateMouseWithTouches(false); }

}  // namespace gamesframework
