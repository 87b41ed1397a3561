#include "games/memory/MemoryContent.h"

#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace games::memory {
namespace {

template <class T>
std::shared_ptr<T> Load(const std::string& address, const char* what) {
    try {
        return std::static_pointer_cast<T>(platform::Engine::Current().Content().LoadAssetNow(address, platform::AssetType::Of<T>()));
    } catch (const platform::ContentError& error) {
        platform::EngineLog::Warning(std::string("Memory: the ") + what + " '" + address +
                                     "' is not available; going on without it: " + error.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<platform::Texture2D> MemoryContent::Texture(const std::string& address) {
    return Load<platform::Texture2D>(address, "texture");
}

std::shared_ptr<platform::AudioClip> MemoryContent::Clip(const std::string& address) {
    return Load<platform::AudioClip>(address, "audio clip");
}

std::shared_ptr<platform::Sprite> MemoryContent::Sprite(const std::string& address) {
    std::shared_ptr<platform::Texture2D> texture = Texture(address);
    if (!texture) return nullptr;
    return platform::Sprite::Create(std::move(texture));
}

}  // namespace games::memory
