/*
 * Fills and serves the instances of one prefab. Initialize sizes the slots and starts a coroutine
 * that fills them in batches; Create then looks for an inactive instance, and failing that grows
 * the pool or refuses for some frames. _pool and _made run in parallel, _made telling a slot still
 * waiting for its first fill from one whose instance is gone.
 */
#include "games/voxel/runtime/PoolDescription.h"

#include <fmt/format.h>

#include "games/voxel/runtime/DynamicObjectPool.h"
#include "games/voxel/runtime/TransformUtils.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::voxel {

void PoolDescription::Initialize(DynamicObjectPool& owner, logger::TbLogger& logger) {
    _owner = &owner;
    logger_ = &logger;
    if (poolSize < 0) {
        logger.LogError(fmt::format("[Voxel] Pool of {}: size {} counts as 0", prefab, poolSize));
        poolSize = 0;
    }
    _pool.assign(static_cast<size_t>(poolSize), nullptr);
    _made.assign(static_cast<size_t>(poolSize), false);
    _iterator = 0;
    owner.StartCoroutine(InitializePoolAsync());
}

platform::Routine PoolDescription::InitializePoolAsync() {
    // Fixed at the start because GrowUp may raise poolSize during the waits, and the slots it adds
    // are already made.
    const int size = poolSize;
    for (int i = 0; i < size; ++i) {
        if (!_made[i]) {
            _pool[i] = Instantiate(i);
            // Set even when Instantiate gave null, so that TakeFree tries the slot again on
            // demand.
            _made[i] = true;
        }
        // Spreads the cost at five instances a frame: a pool of 12 makes 0 to 4, 5 to 9, then 10
        // and 11. The second test saves a wait after the last one.
        if (i % 5 == 4 && i + 1 < size) co_await platform::NextFrame();
    }
}

bool PoolDescription::GrowUp() {
    // The old size is the new slot's index. Nothing is changed before the instance exists, so a
    // failure leaves the lists and poolSize in step.
    platform::GameObject* instance = Instantiate(poolSize);
    if (!instance) return false;
    _pool.emplace_back(instance);
    _made.push_back(true);
    poolSize += 1;
    return true;
}

platform::GameObject* PoolDescription::Instantiate(int index) {
    if (!_owner || !_owner->GetContainer()) return nullptr;
    platform::GameObject* copy = nullptr;
    try {
        copy = &platform::ObjectBuilder::Instantiate(prefab, nullptr, _owner->GetContainer());
    } catch (...) {
        logger_->LogError("[Voxel] Pool of " + prefab + ": cannot make an instance: " + platform::DescribeError(std::current_exception()));
        return nullptr;
    }
    TransformUtils::SetParentAndKeepScale(copy->GetTransform(), _owner->GetTransform());
    // Inactive means free, so a new instance must be switched off before it can be handed out.
    copy->SetActive(false);
    copy->SetName(fmt::format("{} {:04}", copy->Name(), index));
    return copy;
}

platform::GameObject* PoolDescription::Create(const std::string& name, glm::vec3 position) {
    if (!_owner) {
        platform::EngineLog::Error("[Voxel] Pool of " + prefab + " was asked for an instance before it was initialized");
        return nullptr;
    }
    // After a failed search a fixed-size pool refuses outright until DENY_FRAMES frames have
    // passed, which spares a full scan for each request.
    if (_owner->Frame() < _denyUntilFrame) {
        logger_->LogWarning("[Voxel] Pool Obj Denied: " + name);
        return nullptr;
    }
    for (;;) {
        if (platform::GameObject* instance = TakeFree(position)) return instance;
        if (!Growable) {
            _denyUntilFrame = _owner->Frame() + DENY_FRAMES;
            return nullptr;
        }
        // The grown slot holds an inactive instance, so the next pass of the loop finds it.
        if (!GrowUp()) return nullptr;
    }
}

platform::GameObject* PoolDescription::TakeFree(glm::vec3 position) {
    const int size = static_cast<int>(_pool.size());
    for (int step = 0; step < size; ++step) {
        // The search starts after the last slot handed out and wraps round: with _iterator at 3 of
        // 4 slots it tries 3, 0, 1, 2. An empty pool never enters the loop, so there is no
        // remainder by zero.
        const int slot = (_iterator + step) % size;
        platform::GameObject* instance = _pool[slot].Get();
        // Replaces an instance that was destroyed or could not be made. Slots not yet made are
        // passed over and left to the filling coroutine.
        if (!instance && _made[slot]) {
            instance = Instantiate(slot);
            _pool[slot] = instance;
        }
        if (!instance || instance->ActiveSelf()) continue;
        // Placed before it is switched on, so code that runs on enabling sees the new position.
        instance->GetTransform().SetPosition(position);
        instance->SetActive(true);
        _iterator = (slot + 1) % size;
        return instance;
    }
    return nullptr;
}

}  // namespace games::voxel
