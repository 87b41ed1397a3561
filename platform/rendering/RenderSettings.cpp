#include "platform/rendering/RenderSettings.h"

#include "platform/rendering/Shader.h"

namespace platform {

Color RenderSettings::FogColor() { return Shader::GetGlobalColor(kFogColor); }

void RenderSettings::SetFogColor(Color color) { Shader::SetGlobalColor(kFogColor, color); }

}  // namespace platform
