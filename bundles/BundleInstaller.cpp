/*
 * Registers the bundle layer in a dependency container: the configs, the provider map and the
 * manager that uses both. InstallBindings checks its inputs before the first Bind. The map comes
 * from MapProviders, which runs when the map is first resolved, so an unsupported or repeated
 * provider type shows up at that resolution and not during installation.
 */
#include "bundles/BundleInstaller.h"

#include <stdexcept>
#include <string>

#include "bundles/AddressableAssetsProvider.h"
#include "bundles/BundleManager.h"
#include "bundles/BundleSystemException.h"

namespace bundles {

void BundleInstaller::InstallBindings(platform::Container& container) {
    if (!bundleConfigProviderManager) {
        throw BundleSystemException("BundleInstaller: no bundleConfigProviderManager is set; nothing was bound");
    }
    const auto& factories = bundleConfigProviderManager->ConfigFactories();
    // This pass is kept apart from the binding loop: with a null at index 2, a single loop would
    // already have bound factories 0 and 1 when it threw.
    for (size_t i = 0; i < factories.size(); ++i) {
        if (!factories[i]) {
            throw BundleSystemException("BundleInstaller: config factory " + std::to_string(i) + " is null; nothing was bound");
        }
    }
    for (const std::shared_ptr<AbstractBundleConfigFactory>& factory : factories) {
        // The lambda holds its own shared_ptr, so the factory stays alive for later resolutions
        // even if the manager's list changes.
        container.Bind<BundleConfig>()
            .FromMethod([factory](platform::Container& owner) { return factory->CreateOnContainer(owner); })
            .AsTransient();
    }
    // The type list is copied into the lambda, so changes to providersRegistered after this call
    // do not reach the map.
    container.Bind<BundleProviderMap>()
        .FromMethod([registered = providersRegistered](platform::Container& owner) {
            return std::make_shared<BundleProviderMap>(MapProviders(owner, registered));
        })
        .AsSingle();
    container.Bind<IBundleManager>().To<BundleManager>().AsSingle();
}

BundleProviderMap BundleInstaller::MapProviders(platform::Container& container,
                                                const std::vector<BundleProviderType>& providersRegistered) {
    BundleProviderMap providers;
    for (BundleProviderType type : providersRegistered) {
        if (type != BundleProviderType::AddressableAssets) {
            throw std::logic_error("Needs to implement this provider : " + BundleProviderTypeName(type));
        }
        // Tested before emplace, which would quietly keep the first entry for a repeated key.
        if (providers.contains(type)) {
            throw std::invalid_argument("BundleInstaller: the provider " + BundleProviderTypeName(type) + " is registered twice");
        }
        auto provider = std::make_shared<AddressableAssetsProvider>();
        container.Inject(*provider);
        providers.emplace(type, std::move(provider));
    }
    return providers;
}

}  // namespace bundles
