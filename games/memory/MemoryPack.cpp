/*
 * Turns a pack's file names into sprites through a chain of tasks: the loads by role or id pick a
 * name from memoryInfo, LoadSprite wraps the texture, and LoadTexture gets it from the bundle
 * manager under PackName. Construct has to run before the first load. A failure at the bottom of
 * the chain reaches whoever awaits the top.
 */
#include "games/memory/MemoryPack.h"

#include <stdexcept>

#include "bundles/IBundleManager.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"

namespace games::memory {

void MemoryPack::Construct(bundles::IBundleManager& bundleManager) { bundleManager_ = &bundleManager; }

platform::Task<std::shared_ptr<platform::Sprite>> MemoryPack::LoadThumb() { co_return co_await LoadSprite(memoryInfo.ThumbFilename); }

platform::Task<std::shared_ptr<platform::Sprite>> MemoryPack::LoadCardSprite(int id) {
    const auto count = static_cast<int>(memoryInfo.CardFilenames.size());
    // With 20 names, ids 0 to 19 pass, while -1 and 20 fail before the bundle manager is asked.
    if (id < 0 || id >= count) {
        throw std::out_of_range("MemoryPack '" + memoryInfo.PackName + "': card " + std::to_string(id) + " is outside 0.." +
                                std::to_string(count - 1));
    }
    co_return co_await LoadSprite(memoryInfo.CardFilenames[static_cast<size_t>(id)]);
}

// The name is taken by value so that the coroutine still owns it after the wait, for the error
// text.
platform::Task<std::shared_ptr<platform::Sprite>> MemoryPack::LoadSprite(std::string fileName) {
    std::shared_ptr<platform::Texture2D> texture = co_await LoadTexture(fileName);
    if (!texture) throw std::runtime_error("MemoryPack '" + memoryInfo.PackName + "': the picture '" + fileName + "' is empty");
    // Measured before the Create call, because the texture is moved away there and arguments have
    // no fixed evaluation order.
    const platform::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    co_return platform::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}

platform::Task<std::shared_ptr<platform::Texture2D>> MemoryPack::LoadTexture(std::string fileName) {
    if (!bundleManager_) throw std::logic_error("MemoryPack '" + memoryInfo.PackName + "': no bundle manager was injected");
    co_await bundleManager_->LoadAddressableAsset<platform::Texture2D>(memoryInfo.PackName, fileName);
    co_return co_await bundleManager_->GetAddressableAsset<platform::Texture2D>(memoryInfo.PackName, fileName);
}

}  // namespace games::memory
