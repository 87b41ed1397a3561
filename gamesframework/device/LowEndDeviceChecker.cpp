/*
 * Classifies the device from three figures of the engine's current device profile, read anew on
 * each call.
 */
#include "gamesframework/device/LowEndDeviceChecker.h"

#include "platform/engine/Engine.h"
#include "platform/util/StringFormat.h"

namespace gamesframework {

bool LowEndDeviceChecker::IsLowEnd(const logger::TbLogger& logger) {
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    const int shaderLevel = device.graphicsShaderLevel;
    const int graphicsMemory = device.graphicsMemoryMB;
    const int systemMemory = device.systemMemoryMB;
    // One shortfall is enough, and the limits themselves pass: 512 MB, level 30 and 1024 MB
    // together count as high-end.
    const bool lowEnd = graphicsMemory < 512 || shaderLevel < 30 || systemMemory < 1024;
    logger.LogInfo(platform::Format("{0} device - ShaderLevel: {1} VRAM: {2} RAM: {3}", lowEnd ? "Low-end" : "High-end", shaderLevel,
                                    graphicsMemory, systemMemory));
    return lowEnd;
}

}  // namespace gamesframework
