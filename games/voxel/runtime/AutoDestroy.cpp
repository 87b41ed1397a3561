/*
 * Gives an effect object a limited life: Awake collects the particle systems once, and each
 * enabling plays them and starts a timer that ends in the pool or in destruction. The timer hangs
 * on OnEnable because a pooled object is switched on many times but wakes once.
 */
#include "games/voxel/runtime/AutoDestroy.h"

#include "games/voxel/runtime/DynamicObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void AutoDestroy::Awake() {
    _particleSystem = GetComponent<platform::ParticleSystem>();
    for (platform::ParticleSystem* particles : GetGameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) {
        _subParticleSystem.emplace_back(particles);
    }
}

void AutoDestroy::OnEnable() {
    for (const platform::Ref<platform::ParticleSystem>& particles : _subParticleSystem) {
        // A child effect may have been destroyed since Awake, and its reference is then null.
        if (platform::ParticleSystem* live = particles.Get()) live->Play();
    }
    StartCoroutine(EndAfterTime());
}

platform::Routine AutoDestroy::EndAfterTime() {
    co_await platform::WaitForSeconds{_time};
    platform::GameObject& object = GetGameObject();
    if (!_returnToPool) {
        platform::Object::Destroy(&object);
        co_return;
    }
    if (platform::ParticleSystem* particles = _particleSystem.Get()) particles->Stop();
    if (DynamicObjectPool* pool = DynamicObjectPool::Instance()) {
        pool->ReturnObject(object);
    } else {
        platform::EngineLog::Warning("[Voxel] AutoDestroy: no pool to take back '" + object.Name() + "'; it is switched off");
        // Switched off, the object can still be enabled again, which restarts the effect and its
        // timer.
        object.SetActive(false);
    }
}

}  // namespace games::voxel
