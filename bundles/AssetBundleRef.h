#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/assetbundles/AssetBundle.h"

namespace bundles {

// A cached bundle and its reference count, 1 from the start.
class AssetBundleRef {
public:
    explicit AssetBundleRef(std::shared_ptr<platform::AssetBundle> assetBundle) : _assetBundle(std::move(assetBundle)) {}

    const std::shared_ptr<platform::AssetBundle>& AssetBundle() const { return _assetBundle; }
    // The new count.
    int32_t AddReference() { return ++_referenceCount; }
    int32_t RemoveReference() { return --_referenceCount; }
    bool ShouldUnload() const { return _referenceCount <= 0; }

private:
    std::shared_ptr<platform::AssetBundle> _assetBundle;
    int32_t _referenceCount = 1;
};

}  // namespace bundles
