#pragma once

#include <string>
#include <vector>

namespace bundles {

// Editor data: the bundles a scene of a game's progression needs.
struct ProgressionDependencies {
    std::string sceneName;
    std::vector<std::string> assetBundleNames;
};

}  // namespace bundles
