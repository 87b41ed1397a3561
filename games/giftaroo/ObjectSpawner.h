#pragma once

#include <optional>
#include <span>
#include <vector>

#include "games/giftaroo/ObjectSpawnConfigEntry.h"
#include "games/giftaroo/ObjectSpawnerConfigEntry.h"
#include "logger/FallbackLog.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace games::giftaroo {

// Drops copies of weighted items at the "SpawnLocation" objects, in timed stages that go on to the
// last one, which lasts for ever.
class ObjectSpawner : public platform::Component {
public:
    std::vector<ObjectSpawnerConfigEntry> configs;
    std::vector<ObjectSpawnConfigEntry> spawnConfigs;

    void Construct(logger::TbLogger& logger);

    void Start() override;
    void Update() override;

    int CurrentConfigStep() const { return currentConfigStep_; }

    // The first entry whose running sum of weights reaches r; none for an empty list.
    static std::optional<size_t> DrawIndex(std::span<const ObjectSpawnConfigEntry> entries, float r);

private:
    void StepStage();
    void Spawn();

    float configTime_ = 0.0f;
    float counter_ = 0.0f;
    int currentConfigStep_ = 0;
    std::vector<platform::Ref<platform::GameObject>> locationsToSpawn_;
    float totalSpawnWeight_ = 0.0f;
    logger::FallbackLog logger_;
};

}  // namespace games::giftaroo
