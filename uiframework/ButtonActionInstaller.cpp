/*
 * Binds the port as a single instance, so whoever assigns the action and the controller that runs
 * it share one interactor.
 */
#include "uiframework/ButtonActionInstaller.h"

#include "platform/di/Container.h"
#include "uiframework/ButtonActionController.h"
#include "uiframework/ButtonActionInteractor.h"

namespace uiframework {

void ButtonActionInstaller::InstallBindings(platform::Container& container) {
    container.Bind<ButtonActionController>().AsSingle();
    container.Bind<IButtonActionInputPort>().To<ButtonActionInteractor>().AsSingle();
}

}  // namespace uiframework
