#pragma once

#include <cstdint>
#include <string>

namespace bundles {

// Selects the provider that serves a content label; only AddressableAssets has one.
enum class BundleProviderType : int32_t { AddressableAssets = 0, LocalAssets = 1 };

// The enumerator's name; a value without a name gives its number.
inline std::string BundleProviderTypeName(BundleProviderType type) {
    switch (type) {
        case BundleProviderType::AddressableAssets:
            return "AddressableAssets";
        case BundleProviderType::LocalAssets:
            return "LocalAssets";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace bundles
