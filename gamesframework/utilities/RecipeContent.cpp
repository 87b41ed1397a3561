/*
 * Fetches assets by address from the current engine's content, with one shared path for failures.
 * The public functions go through the Typed template to Load, which turns a ContentError into a
 * warning and null. Typed then casts without a run-time check, so it relies on Load being asked
 * for the asset type that matches T.
 */
#include "gamesframework/utilities/RecipeContent.h"

#include <utility>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

std::shared_ptr<platform::Asset> RecipeContent::Load(const std::string& address, const platform::AssetType& type, std::string_view owner,
                                                     const char* what) {
    // Only ContentError is handled here; an exception of another type reaches the caller.
    try {
        return platform::Engine::Current().Content().LoadAssetNow(address, type);
    } catch (const platform::ContentError& error) {
        platform::EngineLog::Warning(std::string(owner) + ": the " + what + " '" + address +
                                     "' is not available; going on without it: " + error.what());
        return nullptr;
    }
}

std::shared_ptr<platform::Texture2D> RecipeContent::Texture(const std::string& address, std::string_view owner) {
    return Typed<platform::Texture2D>(address, owner, "texture");
}

std::shared_ptr<platform::AudioClip> RecipeContent::Clip(const std::string& address, std::string_view owner) {
    return Typed<platform::AudioClip>(address, owner, "audio clip");
}

std::shared_ptr<platform::TextAsset> RecipeContent::Text(const std::string& address, std::string_view owner) {
    return Typed<platform::TextAsset>(address, owner, "text");
}

std::shared_ptr<platform::Sprite> RecipeContent::Sprite(const std::string& address, std::string_view owner) {
    std::shared_ptr<platform::Texture2D> texture = Texture(address, owner);
    // A failed load was already logged by Load, under the word "texture", so nothing more is
    // logged here.
    if (!texture) return nullptr;
    return platform::Sprite::Create(std::move(texture));
}

}  // namespace gamesframework
