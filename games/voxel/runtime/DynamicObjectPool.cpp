/*
 * Keeps a list of PoolDescriptions and serves each request from the first one whose prefab
 * matches. Construct has to supply the logger and the container before Start, or Ready refuses the
 * work. Returned objects are not reported to their description: being inactive is what marks them
 * free.
 */
#include "games/voxel/runtime/DynamicObjectPool.h"

#include <iterator>

#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void DynamicObjectPool::Construct(logger::TbLogger& logger, platform::Container& container) {
    logger_ = &logger;
    container_ = &container;
}

void DynamicObjectPool::Awake() { instance_ = this; }

void DynamicObjectPool::Start() {
    if (Ready("Start")) StartCoroutine(StartPools());
}

// Pools measure their denial time by this counter, so a refusing pool only recovers while it
// advances.
void DynamicObjectPool::Update() { ++frame_; }

void DynamicObjectPool::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

platform::Routine DynamicObjectPool::StartPools() {
    co_await platform::NextFrame();
    // The scene's pools come first, before any made on demand in the meantime.
    std::vector<std::unique_ptr<PoolDescription>> scenePools;
    // Each description lives on the heap so that its address holds while the list grows; its
    // filling coroutine and the references handed out depend on that.
    for (const PoolDescription& description : pools) scenePools.push_back(std::make_unique<PoolDescription>(description));
    // Find stops at the first match, so a scene pool in front wins over one made on demand for the
    // same prefab.
    _poolList.insert(_poolList.begin(), std::make_move_iterator(scenePools.begin()), std::make_move_iterator(scenePools.end()));
    // The copies just inserted hold the first pools.size() places, so the index reaches exactly
    // those.
    for (size_t i = 0; i < pools.size(); ++i) _poolList[i]->Initialize(*this, *logger_);
}

bool DynamicObjectPool::Ready(const char* operation) const {
    if (logger_ && container_) return true;
    platform::EngineLog::Error(std::string("[Voxel] DynamicObjectPool.") + operation + ": the pool was not injected (Construct)");
    return false;
}

PoolDescription* DynamicObjectPool::Find(const std::string& name) const {
    for (const auto& description : _poolList) {
        if (description->prefab == name) return description.get();
    }
    return nullptr;
}

platform::GameObject* DynamicObjectPool::Create(const std::string& obj, glm::vec3 position) {
    // The check comes first because the lines below use the logger and the container without
    // testing them.
    if (!Ready("Create")) return nullptr;
    PoolDescription* description = Find(obj);
    if (!description) description = &AddPoolElement(obj, 1);
    return description->Create(obj, position);
}

platform::GameObject* DynamicObjectPool::CreateByName(const std::string& name, glm::vec3 position) {
    if (!Ready("CreateByName")) return nullptr;
    PoolDescription* description = Find(name);
    if (!description) {
        logger_->LogError("[Voxel] Prefab not found: " + name);
        return nullptr;
    }
    return description->Create(name, position);
}

PoolDescription& DynamicObjectPool::AddPoolElement(const std::string& obj, int size) {
    auto description = std::make_unique<PoolDescription>(obj, size, false);
    PoolDescription& added = *description;
    // Only the pointer moves, so `added` stays valid.
    _poolList.push_back(std::move(description));
    if (Ready("AddPoolElement")) added.Initialize(*this, *logger_);
    added.Growable = true;
    return added;
}

void DynamicObjectPool::ReturnObject(platform::GameObject& obj) {
    // This alone makes the instance available to the next TakeFree of its pool.
    obj.SetActive(false);
    // Taken from the parent it had while in use, the instance no longer depends on that parent's
    // lifetime.
    obj.GetTransform().SetParent(&GetTransform());
}

}  // namespace games::voxel
