#pragma once

namespace bundles {

// Made with every AssetBundleManager; its set-up and tear-down have nothing to do on this platform.
class AssetBundleManagerHelper {
public:
    void Init() {}
    void DeInit() {}
};

}  // namespace bundles
