#pragma once

#include "bundles/BundleConfig.h"

namespace bundles {

// The one concrete bundle config.
class CommonBundleConfig final : public BundleConfig {
public:
    explicit CommonBundleConfig(const AbstractBundleConfigFactory& factory) : BundleConfig(factory) {}
};

}  // namespace bundles
