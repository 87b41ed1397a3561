#include "uiframework/WebImageInstaller.h"

#include "platform/di/Container.h"
#include "uiframework/WebImageContainer.h"

namespace uiframework {

void WebImageInstaller::InstallBindings(platform::Container& container) {
    container.Bind<IWebImageContainer>().To<WebImageContainer>().AsTransient();
}

}  // namespace uiframework
