/*
 * Builds the one table of game descriptors that id and name lookups search and that startup walks
 * to register scenes.
 */
#include "host/AllGames.h"

#include <array>

#include "games/coloringbook/ColoringBookGame.h"
#include "games/giftaroo/GiftarooGame.h"
#include "games/linavo/LinavoGame.h"
#include "games/memory/MemoryGame.h"
#include "games/pet/VirtualPetGame.h"
#include "games/piano/PianoGame.h"
#include "games/pipoloop/PipoloopGame.h"
#include "games/puzzle/PuzzleGame.h"
#include "games/voxel/VoxelGame.h"

namespace host {

std::span<const gamesframework::GameDescriptor> AllGames() {
    // Static because the returned span owns nothing: a plain local array would be gone before the
    // caller read it. The array is built on the first call and takes its length from the
    // initializers.
    static const std::array descriptors = {
        games::linavo::Descriptor(),   games::voxel::Descriptor(),    games::coloringbook::Descriptor(),
        games::pet::Descriptor(),      games::memory::Descriptor(),   games::puzzle::Descriptor(),
        games::giftaroo::Descriptor(), games::pipoloop::Descriptor(), games::piano::Descriptor(),
    };
    return descriptors;
}

}  // namespace host
