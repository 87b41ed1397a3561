#include "games/giftaroo/GiftarooGame.h"

#include "games/giftaroo/GiftarooHandler.h"

namespace games::giftaroo {

gamesframework::GameDescriptor Descriptor() {
    return {.id = 6, .name = "giftaroo", .createHandler = &gamesframework::MakeGameHandler<GiftarooHandler>};
}

}  // namespace games::giftaroo
