#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace logger {
class TbLogger;
}

namespace platform {
class GameObject;
}

namespace games::voxel {

class DynamicObjectPool;

// One pool of a DynamicObjectPool: `poolSize` instances of the prefab `prefab` (its name is the pool's
// key), inactive while free. Hands out the first free instance after the last one handed out; a pool
// that may not grow and has none free refuses every request for DENY_FRAMES of its owner's frames.
class PoolDescription {
public:
    static constexpr int DENY_FRAMES = 30;

    PoolDescription() = default;
    PoolDescription(std::string prefab, int poolSize, bool growable) : prefab(std::move(prefab)), poolSize(poolSize), Growable(growable) {}

    // Serialized.
    std::string prefab;
    int poolSize = 0;
    bool Growable = false;

    // One slot per instance; a slot reads as null until the fill has made its instance.
    const std::vector<platform::Ref<platform::GameObject>>& Pool() const { return _pool; }
    int DenyUntilFrame() const { return _denyUntilFrame; }
    int Iterator() const { return _iterator; }
    DynamicObjectPool* Owner() const { return _owner; }

    // Keeps the owner and logger, makes `poolSize` empty slots and starts the fill on the owner (its
    // first five instances are made at once). A negative size counts as 0 (logged).
    void Initialize(DynamicObjectPool& owner, logger::TbLogger& logger);
    // Fills the slots in order, waiting a frame after every fifth instance.
    platform::Routine InitializePoolAsync();
    // One more slot with a new instance; false (nothing added) when the prefab cannot be made.
    bool GrowUp();
    // A new inactive copy of the prefab under the owner, named "<copy name> <index, 4 digits>"; null
    // (logged) when the prefab cannot be made.
    platform::GameObject* Instantiate(int index);
    // A free instance moved to `position` and activated, or null (see the class comment); `name` is
    // the name the caller asked for, for the refusal's log line.
    platform::GameObject* Create(const std::string& name, glm::vec3 position);

private:
    platform::GameObject* TakeFree(glm::vec3 position);

    std::vector<platform::Ref<platform::GameObject>> _pool;
    // Slots whose instance was made: one of them reading as null was destroyed by its user, and is
    // made again when its turn comes.
    std::vector<bool> _made;
    int _denyUntilFrame = 0;
    int _iterator = 0;
    DynamicObjectPool* _owner = nullptr;
    logger::TbLogger* logger_ = nullptr;
};

}  // namespace games::voxel
