/*
 * Makes the scene's game logic available for injection through the container.
 */
#include "games/pipoloop/board/PipoloopGameLogicInstaller.h"

#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace games::pipoloop {

void PipoloopGameLogicInstaller::InstallBindings(platform::Container& container) {
    PipoloopGameLogic* logic = pipoloopGameLogic.Get();
    // Checked before binding, because the binding needs a reference to a real object; a forgotten
    // link stops the installation with the object's name in the message.
    if (!logic)
        throw platform::MissingReferenceError("PipoloopGameLogicInstaller on '" + GetGameObject().Name() +
                                              "': pipoloopGameLogic is not set");
    container.Bind<PipoloopGameLogic>().FromInstance(*logic);
}

}  // namespace games::pipoloop
