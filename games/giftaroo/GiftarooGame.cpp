/*
 * Describes the game to the host: its id, its name and the functions that make its handler and
 * register its scenes.
 */
#include "games/giftaroo/GiftarooGame.h"

#include "games/giftaroo/GiftarooHandler.h"
#include "games/giftaroo/GiftarooScenes.h"

namespace games::giftaroo {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 6,
            .name = "giftaroo",
            .createHandler = &gamesframework::MakeGameHandler<GiftarooHandler>,
            .registerScenes = &RegisterGiftarooScenes};
}

}  // namespace games::giftaroo
