/*
 * Creates the scene's sleeping objects and runs its installers, each one injected and then run
 * before the next is touched.
 */
#include "platform/scenes/SceneBuilder.h"

#include "platform/scenes/ObjectBuilder.h"

namespace platform {

GameObject& SceneBuilder::CreateObject(std::string name) { return ObjectBuilder::CreateSleepingRoot(scene_, std::move(name)); }

void SceneBuilder::Install(Container& container) const {
    for (const ListedInstaller& listed : installers_) {
        if (listed.inject) listed.inject(listed.installer, container);
        listed.installer->InstallBindings(container);
    }
}

}  // namespace platform
