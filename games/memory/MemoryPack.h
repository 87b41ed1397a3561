#pragma once

#include <memory>
#include <string>

#include "bundles/IBundleManager.h"
#include "games/memory/MemoryInfo.h"
#include "platform/di/Factory.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace platform {
class Sprite;
class Texture2D;
}  // namespace platform

namespace games::memory {

// One pack of card pictures, loaded through the bundle layer under the pack's content label. Its
// loads are tasks of the pack: a pack that goes away takes its unfinished loads with it.
class MemoryPack : public platform::TaskOwner {
public:
    // Makes an injected pack from its record.
    using Factory = platform::Factory<std::shared_ptr<MemoryPack>, MemoryInfo>;

    explicit MemoryPack(MemoryInfo memoryInfo) : memoryInfo(std::move(memoryInfo)) {}

    void Construct(bundles::IBundleManager& bundleManager);

    const std::string& AnalyticsName() const { return memoryInfo.AnalyticsName; }

    // The sprite of the thumbnail.
    platform::Task<std::shared_ptr<platform::Sprite>> LoadThumb();
    // The sprite of picture id; an id outside the card list fails the task with std::out_of_range.
    platform::Task<std::shared_ptr<platform::Sprite>> LoadCardSprite(int id);
    // A sprite of the whole texture, pivot at its centre.
    platform::Task<std::shared_ptr<platform::Sprite>> LoadSprite(std::string fileName);
    // Loads the asset under the pack's label (whether that load succeeds is not looked at), then
    // fetches it; a missing asset fails the task through the fetch.
    platform::Task<std::shared_ptr<platform::Texture2D>> LoadTexture(std::string fileName);

    MemoryInfo memoryInfo;

private:
    bundles::IBundleManager* bundleManager_ = nullptr;
};

}  // namespace games::memory
