/*
 * Gives the container the manager that the installer's reference points to; when the reference is
 * empty it logs an error and binds nothing.
 */
#include "games/linavo/LinavoInstaller.h"

#include "platform/di/Container.h"
#include "platform/util/EngineLog.h"

namespace games::linavo {

void LinavoInstaller::InstallBindings(platform::Container& container) {
    LinavoGameManager* manager = gameManager.Get();
    if (!manager) {
        platform::EngineLog::Error("LinavoInstaller: no game manager to bind; the game's scenes cannot be made");
        return;
    }
    container.Bind<LinavoGameManager>().FromInstance(*manager);
}

}  // namespace games::linavo
