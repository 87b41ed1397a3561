/*
 * Keeps no state of its own: each call reads or writes the running engine's global shader
 * properties through Shader.
 */
#include "platform/rendering/RenderSettings.h"

#include "platform/rendering/Shader.h"

namespace platform {

Color RenderSettings::FogColor() { return Shader::GetGlobalColor(kFogColor); }

void RenderSettings::SetFogColor(Color color) { Shader::SetGlobalColor(kFogColor, color); }

// Anything but zero counts as on, so 0.5 set through SetGlobalFloat reads as true.
bool RenderSettings::Fog() { return Shader::GetGlobalFloat(kFog) != 0.0f; }

void RenderSettings::SetFog(bool on) { Shader::SetGlobalFloat(kFog, on ? 1.0f : 0.0f); }

}  // namespace platform
