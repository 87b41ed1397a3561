/*
 * Connects the voxel games to the engine's content: Register tells the engine how to read their
 * two JSON data types and how to build their prefabs, and the getters fetch assets by address
 * through RecipeContent, passing kOwner along. Register has to run first, because Blocks and
 * Worlds ask for data that its readers produce.
 */
#include "games/voxel/content/VoxelContent.h"

#include "games/voxel/content/BlockBaseListReader.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "gamesframework/utilities/RecipeContent.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/Engine.h"

namespace games::voxel {
void VoxelContent::Register(platform::Engine& engine) {
    // The block reader needs only the JSON, so a lambda drops the second argument and casts the
    // result to an Asset pointer; VoxelWorldList::Read already has the wanted signature.
    engine.Content().RegisterDataType(BlockBaseListReader::kDataType, [](const platform::Json& json, const auto&) {
        return std::static_pointer_cast<platform::Asset>(BlockBaseListReader::Read(json));
    });
    engine.Content().RegisterDataType(VoxelWorldList::kDataType, &VoxelWorldList::Read);
    VoxelPrefabs::Register(engine);
}

std::shared_ptr<platform::Texture2D> VoxelContent::BlockAtlas() {
    std::shared_ptr<platform::Texture2D> atlas = gamesframework::RecipeContent::Texture(kBlockAtlas, kOwner);
    // A null atlas is handed on as null; a found one has its sampling set on the texture itself at
    // each call.
    if (atlas) {
        atlas->filterMode = platform::FilterMode::Point;
        atlas->wrapMode = platform::TextureWrapMode::Clamp;
    }
    return atlas;
}

std::shared_ptr<const BlockBaseList> VoxelContent::Blocks() { return gamesframework::RecipeContent::Data<BlockBaseList>(kBlocks, kOwner); }

std::shared_ptr<const VoxelWorldList> VoxelContent::Worlds() {
    return gamesframework::RecipeContent::Data<VoxelWorldList>(kWorlds, kOwner);
}

std::shared_ptr<platform::Sprite> VoxelContent::Sprite(const std::string& address) {
    return gamesframework::RecipeContent::Sprite(address, kOwner);
}

std::shared_ptr<platform::AudioClip> VoxelContent::Clip(const std::string& address) {
    return gamesframework::RecipeContent::Clip(address, kOwner);
}

std::vector<gamesframework::AudioData> VoxelContent::WorldSounds() {
    return {{kChangeBlockId, Clip(kChangeBlockSound)},
            {kWrongColorId, Clip(kWrongColorSound)},
            {kColorCompleteId, Clip(kColorCompleteSound)},
            {kVictoryId, Clip(kVictorySound)}};
}

}  // namespace games::voxel
