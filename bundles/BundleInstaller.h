#pragma once

#include <memory>
#include <vector>

#include "bundles/BundleConfigProviderManager.h"
#include "bundles/BundleProviderType.h"
#include "bundles/IBundleProvider.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace bundles {

// Binds, in this order: one transient BundleConfig per factory of the provider manager (in list
// order, made on each resolution), the BundleProviderMap of providersRegistered (made once, on first
// resolution), and IBundleManager to a single BundleManager. The AddressableAssets provider takes
// the logger::TbLogger and the platform::ContentSystem from the container.
class BundleInstaller : public platform::Installer {
public:
    // Throws BundleSystemException, binding nothing, without a provider manager or with a null factory.
    void InstallBindings(platform::Container& container) override;

    // One provider per entry, made by the container. A type without an implementation throws
    // std::logic_error "Needs to implement this provider : " + its name; a repeated type throws
    // std::invalid_argument.
    static BundleProviderMap MapProviders(platform::Container& container, const std::vector<BundleProviderType>& providersRegistered);

    std::vector<BundleProviderType> providersRegistered;
    std::shared_ptr<BundleConfigProviderManager> bundleConfigProviderManager;
};

}  // namespace bundles
