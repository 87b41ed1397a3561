#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "games/voxel/runtime/PoolDescription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace logger {
class TbLogger;
}

namespace platform {
class Container;
class GameObject;
}  // namespace platform

namespace games::voxel {

// The scene's pool of reusable objects keyed by template (prefab) name: block particles, block models,
// effects. Instances are made from the prefab registry through the scene's container. The scene's
// `pools` become live one frame after the pool starts; a template not seen before gets a growable
// pool of one on first use.
class DynamicObjectPool : public platform::Component {
public:
    // The live pool (set when it wakes, cleared when destroyed), or null.
    static DynamicObjectPool* Instance() { return instance_.Get(); }
    static void SetInstance(DynamicObjectPool* pool) { instance_ = pool; }

    // Serialized: the scene's pools (prefab, size, growable).
    std::vector<PoolDescription> pools;

    void Construct(logger::TbLogger& logger, platform::Container& container);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // An active instance of the prefab `obj` at `position` (default the origin), from the first pool
    // of that prefab or from a new growable pool of one; null when the pool refuses.
    platform::GameObject* Create(const std::string& obj) { return Create(obj, glm::vec3(0.0f)); }
    platform::GameObject* Create(const std::string& obj, glm::vec3 position);
    // The same for a pool that must exist already: none logs "[Voxel] Prefab not found: " + name and
    // gives null.
    platform::GameObject* CreateByName(const std::string& name) { return CreateByName(name, glm::vec3(0.0f)); }
    platform::GameObject* CreateByName(const std::string& name, glm::vec3 position);
    // A new growable pool of `size` instances of `obj`, initialized at once and appended.
    PoolDescription& AddPoolElement(const std::string& obj, int size);
    // Deactivates the instance and puts it back under the pool.
    void ReturnObject(platform::GameObject& obj);

    // The pool's own frame counter, one more each frame.
    int Frame() const { return frame_; }
    const std::vector<std::unique_ptr<PoolDescription>>& PoolList() const { return _poolList; }
    platform::Container* GetContainer() const { return container_; }

private:
    platform::Routine StartPools();
    PoolDescription* Find(const std::string& name) const;
    bool Ready(const char* operation) const;

    static inline platform::Ref<DynamicObjectPool> instance_;
    std::vector<std::unique_ptr<PoolDescription>> _poolList;
    logger::TbLogger* logger_ = nullptr;
    platform::Container* container_ = nullptr;
    int frame_ = 0;
};

}  // namespace games::voxel
