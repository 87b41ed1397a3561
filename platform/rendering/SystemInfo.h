#pragma once

#include "platform/rendering/RenderTextureFormat.h"

namespace platform {

// What the device draws, as the running engine's render backend answers.
class SystemInfo {
public:
    SystemInfo() = delete;

    // False, with a log line, when no engine runs.
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
};

}  // namespace platform
