#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/assetbundles/AssetBundle.h"
#include "platform/core/Coroutine.h"

namespace bundles {

// Where one asset bundle's load stands: the callers waiting for it, the routine loading it, the
// bundle once there, and how long the load took.
struct BundleState {
    std::vector<std::function<void(bool)>> Requests;
    std::shared_ptr<platform::AssetBundle> Bundle;
    platform::Coroutine LoadingRoutine;  // an invalid handle while no routine loads the bundle
    float LoadTime = 0.0f;

    // An unloaded bundle reads as none, as every engine object does once it is destroyed.
    bool IsLoaded() const { return Bundle && Bundle->IsAlive(); }
    bool IsLoading() const { return LoadingRoutine.IsValid(); }
};

}  // namespace bundles
