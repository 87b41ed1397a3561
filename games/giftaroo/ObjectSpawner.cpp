/*
 * Turns elapsed time into falling items. Start collects the drop locations and adds up the
 * weights; Update advances one clock for the current stage and one for the time since the last
 * drop. StepStage may then move on a stage, and Spawn runs once the second clock passes that
 * stage's interval. Spawn draws an item by weight and a location evenly, and logs failures without
 * stopping the spawner.
 */
#include "games/giftaroo/ObjectSpawner.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/util/Random.h"

namespace games::giftaroo {

void ObjectSpawner::Construct(logger::TbLogger& logger) { logger_.Bind(logger); }

void ObjectSpawner::Start() {
    for (platform::GameObject* location : gamesframework::TBTag::FindGameObjectsWithTBTag("SpawnLocation")) {
        locationsToSpawn_.emplace_back(location);
    }
    if (locationsToSpawn_.empty()) logger_.Error("Generator found no \"SpawnLocation\" objects; nothing will fall");
    if (configs.empty()) logger_.Error("Generator has no spawn stages; nothing will fall");
    // The total is taken once, here, and sets the range of the draws; weights changed afterwards
    // would no longer match it.
    totalSpawnWeight_ = 0.0f;
    for (const ObjectSpawnConfigEntry& entry : spawnConfigs) totalSpawnWeight_ += entry.weight;
}

void ObjectSpawner::Update() {
    if (configs.empty() || locationsToSpawn_.empty()) return;
    const float deltaTime = platform::Time::DeltaTime();
    counter_ += deltaTime;
    configTime_ += deltaTime;
    StepStage();
    // The rate becomes an interval: 2 objects per second means a drop after more than 0.5 s. The
    // clock restarts at 0 even if Spawn made nothing, so a frame yields one item at most.
    if (counter_ > 1.0f / configs[static_cast<size_t>(currentConfigStep_)].objectsPerSecond) {
        Spawn();
        counter_ = 0.0f;
    }
}

std::optional<size_t> ObjectSpawner::DrawIndex(std::span<const ObjectSpawnConfigEntry> entries, float r) {
    float sum = 0.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        sum += entries[i].weight;
        // With weights 1, 3, 1 and r = 3.5 the sums run 1, 4, so index 1 is drawn. A larger weight
        // covers a wider span of r and is drawn more often.
        if (sum >= r) return i;
    }
    return std::nullopt;
}

void ObjectSpawner::StepStage() {
    const auto step = static_cast<size_t>(currentConfigStep_);
    // The first test keeps the step inside configs and holds the last stage, whose duration is
    // thus not used.
    if (step + 1 >= configs.size() || !(configTime_ > configs[step].duration)) return;
    // Subtracting keeps the surplus: a 10 s stage left at 10.2 s gives the next one a start of 0.2
    // s.
    configTime_ -= configs[step].duration;
    ++currentConfigStep_;
}

void ObjectSpawner::Spawn() {
    platform::Random& random = platform::Engine::Current().GetRandom();
    const std::optional<size_t> drawn = DrawIndex(spawnConfigs, random.Value() * totalSpawnWeight_);
    if (!drawn) {
        logger_.Error("Generator was unable to draw a drop item from list, the config may be empty");
        return;
    }
    const int location = random.Next(static_cast<int>(locationsToSpawn_.size()));
    platform::GameObject* at = locationsToSpawn_[static_cast<size_t>(location)].Get();
    // The location may have gone since Start stored it; this drop is then left out.
    if (!at) return;
    try {
        platform::GameObject& item = platform::Instantiate(spawnConfigs[*drawn].objectsToSpawn);
        // The quaternion takes w first, so this is no rotation: items ignore the way their
        // location is turned.
        item.GetTransform().SetPositionAndRotation(at->GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // New objects go to the active scene, the installer's: the match's own scene takes the items
        // still falling along when a replay or the menu unloads it.
        platform::Engine::Current().GetSceneManager().MoveGameObjectToScene(item, GetGameObject().GetScene());
    } catch (const std::invalid_argument& error) {
        logger_.Error(std::string("Generator could not make a drop item: ") + error.what());
    }
}

}  // namespace games::giftaroo
