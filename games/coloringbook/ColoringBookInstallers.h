#pragma once

#include "platform/di/Installer.h"

namespace games::coloringbook {

// The factories of the pack and card cell data.
class ColoringBookInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

// IColoringCardData to one ColoringCardData.
class ColoringCardDataInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

// ISceneLoader to one SceneLoader.
class SceneLoaderInstaller : public platform::Installer {
public:
    void InstallBindings(platform::Container& container) override;
};

}  // namespace games::coloringbook
