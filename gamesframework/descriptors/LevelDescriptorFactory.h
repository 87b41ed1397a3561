#pragma once

#include "bundles/AssetBundleManager.h"
#include "bundles/Resources.h"
#include "logger/TbLogger.h"

namespace gamesframework {

// Reads a game's level descriptor out of the legacy loader's bundles.
class LevelDescriptorFactory {
public:
    LevelDescriptorFactory() = delete;

    // The asset "LevelDescriptor" of any cached bundle, as a T. Fails as bundles::Resources::Load does
    // (AssetNotFoundException when no cached bundle lists it).
    template <class T>
    static bundles::ResourceOf<T> LoadLevelDescriptor(const bundles::AssetBundleManager& assetBundleManager,
                                                      const logger::TbLogger& logger) {
        return bundles::Resources::Load<T>("LevelDescriptor", assetBundleManager, logger);
    }
};

}  // namespace gamesframework
