/*
 * Gives the caller sole ownership of a new TouchControllerMobile on each call.
 */
#include "gamesframework/TouchControllerFactory.h"

#include "gamesframework/TouchControllerMobile.h"

namespace gamesframework {

std::unique_ptr<ITouchController> TouchControllerFactory::Create() { return std::make_unique<TouchControllerMobile>(); }

}  // namespace gamesframework
