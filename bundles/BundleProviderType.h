#pragma once

#include <cstdint>

namespace bundles {

// Selects the provider that serves a content label; only AddressableAssets has one.
enum class BundleProviderType : int32_t { AddressableAssets = 0, LocalAssets = 1 };

}  // namespace bundles
