/*
 * Binds the request interface to one shared instance, so its users also share the cache behind it.
 */
#include "uiframework/MockWebRequestInstaller.h"

#include "platform/di/Container.h"
#include "uiframework/MockWebRequestSystem.h"

namespace uiframework {

void MockWebRequestInstaller::InstallBindings(platform::Container& container) {
    container.Bind<IWebRequest>().To<MockWebRequestSystem>().AsSingle();
}

}  // namespace uiframework
