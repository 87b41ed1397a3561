/*
 * Binds a factory whose method instantiates a WebImageContainer through the owning container and
 * hands it over as a unique_ptr to the interface.
 */
#include "uiframework/WebImageInstaller.h"

#include <memory>

#include "platform/di/Container.h"
#include "uiframework/WebImageContainer.h"

namespace uiframework {

void WebImageInstaller::InstallBindings(platform::Container& container) {
    container.BindFactory<std::unique_ptr<IWebImageContainer>>().FromMethod(
        [](platform::Container& owner) -> std::unique_ptr<IWebImageContainer> { return owner.Instantiate<WebImageContainer>(); });
}

}  // namespace uiframework
