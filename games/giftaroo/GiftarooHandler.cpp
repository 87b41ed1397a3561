/*
 * Supplies the handler's one override; the rest comes from the framework's base class.
 */
#include "games/giftaroo/GiftarooHandler.h"

namespace games::giftaroo {

std::string GiftarooHandler::GameInstallerScene() const { return ""; }

}  // namespace games::giftaroo
