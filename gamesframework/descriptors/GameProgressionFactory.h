#pragma once

#include "bundles/AssetBundleManager.h"
#include "bundles/Resources.h"
#include "logger/TbLogger.h"

namespace gamesframework {

// Reads a game's progression descriptor out of the legacy loader's bundles.
class GameProgressionFactory {
public:
    GameProgressionFactory() = delete;

    // The asset "GameProgression" of any cached bundle, as a T. Fails as bundles::Resources::Load does
    // (AssetNotFoundException when no cached bundle lists it).
    template <class T>
    static bundles::ResourceOf<T> CreateGameProgression(const bundles::AssetBundleManager& assetBundleManager,
                                                        const logger::TbLogger& logger) {
        return bundles::Resources::Load<T>("GameProgression", assetBundleManager, logger);
    }
};

}  // namespace gamesframework
