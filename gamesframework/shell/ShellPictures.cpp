/*
 * Loads pictures from the engine's content by address, as a texture or wrapped in a new sprite. A
 * content error becomes a warning and null, so the user of the picture can go on without it.
 */
#include "gamesframework/shell/ShellPictures.h"

#include <utility>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

std::shared_ptr<platform::Texture2D> ShellPictures::Texture(const std::string& address, std::string_view user) {
    try {
        // The load asks for the Texture2D type, which the unchecked static cast relies on. Only
        // ContentError is caught; other exceptions reach the caller.
        return std::static_pointer_cast<platform::Texture2D>(
            platform::Engine::Current().Content().LoadAssetNow(address, platform::AssetType::Of<platform::Texture2D>()));
    } catch (const platform::ContentError& error) {
        platform::EngineLog::Warning("Shell: the picture '" + address + "' is not available, so " + std::string(user) +
                                     " keeps its plain colour: " + error.what());
        return nullptr;
    }
}

std::shared_ptr<platform::Sprite> ShellPictures::Sprite(const std::string& address, std::string_view user) {
    std::shared_ptr<platform::Texture2D> texture = Texture(address, user);
    if (!texture) return nullptr;
    return platform::Sprite::Create(std::move(texture));
}

}  // namespace gamesframework
