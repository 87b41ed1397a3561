#pragma once

#include <optional>

#include "platform/di/Installer.h"
#include "platform/input/VirtualInput.h"

namespace logger {
class TbLogger;
}

namespace games::voxel {

// The only installer of "VoxelInstallerScene": it binds nothing, and hands the logger to the
// virtual input registry that the voxel games' sticks, buttons and touch areas write, for as long as
// the installer scene lives (then the registry's previous log is back).
class VoxelInstaller : public platform::Installer {
public:
    VoxelInstaller() = default;
    VoxelInstaller(const VoxelInstaller&) = delete;
    VoxelInstaller& operator=(const VoxelInstaller&) = delete;
    ~VoxelInstaller() override;

    void Construct(logger::TbLogger& logger);
    void InstallBindings(platform::Container& container) override;

private:
    logger::TbLogger* logger_ = nullptr;
    std::optional<platform::VirtualInput::Log> previousLog_;  // set while the registry logs to logger_
};

}  // namespace games::voxel
