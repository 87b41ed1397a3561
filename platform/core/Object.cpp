/*
 * Routes destruction either to the engine's queue, due after the delay, or straight to DestroyNow;
 * null and already destroyed objects are ignored, and a negative delay counts as zero.
 */
#include "platform/core/Object.h"

#include "platform/core/DestroyQueue.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Time.h"

namespace platform {

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    EngineServices& engine = EngineServices::Current();
    engine.Destroys().Schedule(*object, engine.Clock().time + std::max(delay, 0.0f));
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) object->DestroyNow();
}

}  // namespace platform
