#pragma once

#include <cstdint>

namespace bundles {

// How a delivery pack reaches the device.
enum class AssetPackType : int32_t { InstallTime = 0, FastFollow = 1, OnDemand = 2 };

}  // namespace bundles
