/*
 * Routes the virtual input registry's messages to the given logger, level by level. Construct must
 * run before InstallBindings, which otherwise logs an error and changes nothing; the destructor
 * puts back the log that SetLog returned.
 */
#include "games/voxel/runtime/VoxelInstaller.h"

#include <string>

#include "logger/TbLogger.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

VoxelInstaller::~VoxelInstaller() {
    if (previousLog_) platform::VirtualInput::SetLog(std::move(*previousLog_));
}

void VoxelInstaller::Construct(logger::TbLogger& logger) { logger_ = &logger; }

void VoxelInstaller::InstallBindings(platform::Container&) {
    if (!logger_) {
        platform::EngineLog::Error("VoxelInstaller: no logger was given; the virtual input registry keeps the engine log");
        return;
    }
    // A second pass would save this installer's own callback as the previous log, and the
    // destructor would then restore that one.
    if (previousLog_) return;  // installed already
    previousLog_ = platform::VirtualInput::SetLog([logger = logger_](platform::LogLevel level, std::string_view text) {
        switch (level) {
            case platform::LogLevel::Error:
                logger->LogError(text);
                break;
            case platform::LogLevel::Warning:
                logger->LogWarning(text);
                break;
            case platform::LogLevel::Log:
                logger->LogInfo(text);
                break;
        }
    });
}

}  // namespace games::voxel
