/*
 * Builds a new config on every call, so two calls yield two distinct identities even for the same
 * label. Injection follows construction, so the config's constructor cannot use injected members.
 */
#pragma once

#include <memory>

#include "bundles/AbstractBundleConfigFactory.h"
#include "bundles/CommonBundleConfig.h"
#include "platform/di/Container.h"

namespace bundles {

// Describes one label; makes a CommonBundleConfig over itself.
class BundleConfigFactory final : public AbstractBundleConfigFactory {
public:
    std::shared_ptr<BundleConfig> CreateOnContainer(platform::Container& container) const override {
        auto config = std::make_shared<CommonBundleConfig>(*this);
        container.Inject(*config);
        return config;
    }
};

}  // namespace bundles
