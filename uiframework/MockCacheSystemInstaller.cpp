/*
 * Binds the cache through a method so it can receive the byte budget, which is copied when the
 * bindings are installed.
 */
#include "uiframework/MockCacheSystemInstaller.h"

#include <memory>

#include "platform/di/Container.h"

namespace uiframework {

void MockCacheSystemInstaller::InstallBindings(platform::Container& container) {
    container.Bind<ICache>()
        .FromMethod([budget = byteBudget](platform::Container&) { return std::make_shared<MockCacheSystem>(budget); })
        .AsSingle();
}

}  // namespace uiframework
