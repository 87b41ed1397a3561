/*
 * Applies the effect once per rendered picture, in OnRenderImage. ShadersUsable comes first there:
 * besides checking the shaders it creates both materials, which the two passes then use directly.
 * The first pass fills a temporary mask and the second combines it with the source. OnDisable
 * destroys the materials, and the next check builds them again.
 */
#include "gamesframework/visuals/GlitterCameraEffect.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/SystemInfo.h"
#include "platform/rendering/shading/GlitterShaders.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

// Clears the caller's own pointer as well, so the null test in GlitterMaterial and MixMaterial
// makes a new material next time.
void DestroyMaterial(std::shared_ptr<platform::Material>& material) {
    if (!material) return;
    platform::Object::DestroyImmediate(material.get());
    material.reset();
}

}  // namespace

void GlitterCameraEffect::Start() {
    if (!ShadersUsable()) SetEnabled(false);
}

void GlitterCameraEffect::OnDisable() {
    platform::ImageEffect::OnDisable();
    DestroyMaterial(m_GlitterMaterial);
    DestroyMaterial(m_MixMaterial);
}

void GlitterCameraEffect::OnRenderImage(const std::shared_ptr<platform::RenderTexture>& source,
                                        const std::shared_ptr<platform::RenderTexture>& destination) {
    // Checked here too: a scene loaded this frame draws before its components start.
    if (!ShadersUsable()) {
        SetEnabled(false);
        // The picture still has to reach the destination in this frame, so it is copied without
        // the effect.
        platform::Graphics::Blit(source, destination);
        return;
    }
    const int downSample = ClampedDownSample();
    // Each step halves the size: 1080 becomes 540 at 1 and 270 at 2. A width of 1 would shift to
    // 0, hence the minimum of 1.
    const int width = std::max(source->Width() >> downSample, 1);
    const int height = std::max(source->Height() >> downSample, 1);
    const platform::RenderTextureFormat format = platform::SystemInfo::SupportsRenderTextureFormat(platform::RenderTextureFormat::RGHalf)
                                                     ? platform::RenderTextureFormat::R8
                                                     : platform::RenderTextureFormat::Default;
    glitterMaskRT = platform::RenderTexture::GetTemporary(width, height, 0, format);
    assert(glitterMaskRT && "a size within the source's is always given");
    glitterMaskRT->filterMode = platform::FilterMode::Bilinear;
    // Bound again each frame, as the temporary may be another texture. The mask is still unfilled
    // here; it only has to be drawn before the mix pass reads it.
    MixMaterial().SetTexture(platform::software::GlitterShaders::kMaskTexture, glitterMaskRT);
    platform::Graphics::Blit(source, glitterMaskRT, m_GlitterMaterial);
    platform::Graphics::Blit(source, destination, m_MixMaterial);
    // The member keeps its pointer after this, but the texture has been given back, so its content
    // must not be relied on until the next frame sets it.
    platform::RenderTexture::ReleaseTemporary(glitterMaskRT);
}

platform::Material& GlitterCameraEffect::GlitterMaterial() {
    // A shader assigned later is picked up only once the material is null again, as after
    // OnDisable.
    if (!m_GlitterMaterial) m_GlitterMaterial = std::make_shared<platform::Material>(GlitterPostprocessShader);
    return *m_GlitterMaterial;
}

platform::Material& GlitterCameraEffect::MixMaterial() {
    if (!m_MixMaterial) m_MixMaterial = std::make_shared<platform::Material>(MixGlittersPostprocessShader);
    return *m_MixMaterial;
}

bool GlitterCameraEffect::ShadersUsable() {
    // Must come before the loop below, whose getters build materials from these shaders.
    if (!GlitterPostprocessShader || !MixGlittersPostprocessShader) {
        ReportSwitchedOff(std::string("has no ") +
                          (GlitterPostprocessShader ? "MixGlittersPostprocessShader" : "GlitterPostprocessShader"));
        return false;
    }
    for (platform::Material* material : {&GlitterMaterial(), &MixMaterial()}) {
        const platform::Shader& shader = *material->GetShader();
        if (shader.isSupported()) continue;
        ReportSwitchedOff("needs the shader '" + shader.Name() + "', which this device cannot run");
        return false;
    }
    return true;
}

void GlitterCameraEffect::ReportSwitchedOff(const std::string& reason) const {
    platform::EngineLog::Error("GlitterCameraEffect: the effect on '" + GetGameObject().Name() + "' " + reason + "; it is switched off");
}

int GlitterCameraEffect::ClampedDownSample() {
    // Also keeps the shifts in OnRenderImage valid, since a negative shift count is undefined. A
    // DownSample of 5 gives 2 and -1 gives 0; the field itself is not changed.
    const int clamped = std::clamp(DownSample, 0, kMaxDownSample);
    // This runs every frame, so the flag keeps a bad value from filling the log. It is not reset,
    // so a later bad value is clamped silently.
    if (clamped != DownSample && !downSampleReported_) {
        platform::EngineLog::Error("GlitterCameraEffect: the DownSample " + std::to_string(DownSample) + " of '" + GetGameObject().Name() +
                                   "' is outside 0.." + std::to_string(kMaxDownSample) + "; " + std::to_string(clamped) + " is used");
        downSampleReported_ = true;
    }
    return clamped;
}

}  // namespace gamesframework
