#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/content/BundleArchive.h"

namespace platform {

// An asset and the bundles it was read from, which stay open for as long as it is held, so that
// the other assets of those bundles load without reading them again.
struct LoadedAsset {
    std::shared_ptr<Asset> asset;
    std::vector<std::shared_ptr<const BundleArchive>> bundles;
};

}  // namespace platform
