/*
 * Hands two scene objects to the dependency container as bound instances. Both references are
 * resolved and checked before the first binding.
 */
#include "games/pipoloop/flow/PipoloopManagerInstaller.h"

#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace games::pipoloop {

void PipoloopManagerInstaller::InstallBindings(platform::Container& container) {
    LevelCompleteDialog* dialog = levelCompleteDialog.Get();
    PipoloopManager* manager = pipoloopManager.Get();
    // One missing reference is enough to throw, so the container never receives the dialog without
    // the manager or the reverse.
    if (!dialog || !manager) {
        throw platform::MissingReferenceError("PipoloopManagerInstaller on '" + GetGameObject().Name() +
                                              "': the dialog and the manager must both be set");
    }
    container.Bind<LevelCompleteDialog>().FromInstance(*dialog);
    container.Bind<PipoloopManager>().FromInstance(*manager);
}

}  // namespace games::pipoloop
