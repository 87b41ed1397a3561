/*
 * Binds the shared configuration it holds, and throws before binding anything when there is none.
 */
#include "gamesframework/shell/SingleConfigInstaller.h"

#include "platform/core/Ref.h"
#include "platform/di/Container.h"

namespace gamesframework {

void SingleConfigInstaller::InstallBindings(platform::Container& container) {
    if (!gameConfig) throw platform::MissingReferenceError("SingleConfigInstaller: gameConfig is not set");
    container.Bind<GameConfig>().FromInstance(gameConfig);
}

}  // namespace gamesframework
