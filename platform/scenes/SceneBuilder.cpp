#include "platform/scenes/SceneBuilder.h"

#include "platform/scenes/ObjectBuilder.h"

namespace platform {

GameObject& SceneBuilder::CreateObject(std::string name) { return ObjectBuilder::CreateSleepingRoot(scene_, std::move(name)); }

}  // namespace platform
