#include "games/voxel/runtime/AutoDestroy.h"

#include "games/voxel/runtime/DynamicObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void AutoDestroy::OnEnable() { StartCoroutine(EndAfterTime()); }

platform::Routine AutoDestroy::EndAfterTime() {
    co_await platform::WaitForSeconds{_time};
    platform::GameObject& object = GetGameObject();
    if (!_returnToPool) {
        platform::Object::Destroy(&object);
        co_return;
    }
    if (DynamicObjectPool* pool = DynamicObjectPool::Instance()) {
        pool->ReturnObject(object);
    } else {
        platform::EngineLog::Warning("[Voxel] AutoDestroy: no pool to take back '" + object.Name() + "'; it is switched off");
        object.SetActive(false);
    }
}

}  // namespace games::voxel
