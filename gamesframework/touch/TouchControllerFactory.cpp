/*
 * Makes a new touch-screen controller at each call and passes its ownership to the caller.
 */
#include "gamesframework/touch/TouchControllerFactory.h"

#include "gamesframework/touch/TouchControllerMobile.h"

namespace gamesframework {

std::unique_ptr<ITouchController> TouchControllerFactory::Create() { return std::make_unique<TouchControllerMobile>(); }

}  // namespace gamesframework
