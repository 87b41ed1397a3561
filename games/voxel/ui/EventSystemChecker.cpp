/*
 * Creates an event system and its input module on a new object when the scene has none; if one is
 * already current, it adds nothing.
 */
#include "games/voxel/ui/EventSystemChecker.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"

namespace games::voxel {

void EventSystemChecker::Awake() {
    if (platform::EventSystem::Current()) return;
    platform::GameObject& object = platform::GameObject::Create(EventSystemName);
    object.AddComponent<platform::EventSystem>();
    object.AddComponent<platform::StandaloneInputModule>();
}

}  // namespace games::voxel
