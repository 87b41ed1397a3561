/*
 * Takes a snapshot of the factory's label and provider type, while later edits to the shared
 * reference list show in both objects.
 */
#include "bundles/BundleConfig.h"

#include "bundles/AbstractBundleConfigFactory.h"

namespace bundles {

BundleConfig::BundleConfig(const AbstractBundleConfigFactory& factory)
    : assetBundleId_(factory.assetBundleId), providerType_(factory.providerType), assetReferences_(factory.assetReferences) {}

}  // namespace bundles
