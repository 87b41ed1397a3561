#include "platform/core/Object.h"

#include "platform/core/Engine.h"

namespace platform {

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    Engine& engine = Engine::Current();
    engine.Destroys().Schedule(*object, engine.Clock().time + std::max(delay, 0.0f));
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) object->DestroyNow();
}

}  // namespace platform
