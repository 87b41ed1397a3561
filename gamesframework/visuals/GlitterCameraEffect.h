#pragma once

#include <memory>
#include <string>

#include "platform/rendering/ImageEffect.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/Shader.h"

namespace gamesframework {

// A two-pass glitter post-process on its camera: the picture is drawn through the glitter shader into
// a mask 2^DownSample times smaller (at least 1 x 1; "Hidden/GlitterPostprocess" draws twinkles over
// its bright parts), then through the mix shader, which reads the mask as "_GlitterMaskTex", into
// the camera's final picture ("Hidden/MixGlittersPostprocess" adds the twinkles). The mask is R8
// where the device draws RGHalf render textures, else of the default format. Without both shaders,
// or on a device that cannot run them, it switches itself off (with a log line) and the camera's
// picture is left as it is.
class GlitterCameraEffect : public platform::ImageEffect {
public:
    static constexpr int kMaxDownSample = 2;

    // 0..kMaxDownSample; another value is clamped, with one log line.
    int DownSample = 1;
    std::shared_ptr<const platform::Shader> GlitterPostprocessShader;
    std::shared_ptr<const platform::Shader> MixGlittersPostprocessShader;
    // Made from the shaders on first use; destroyed when the effect is disabled.
    std::shared_ptr<platform::Material> m_GlitterMaterial;
    std::shared_ptr<platform::Material> m_MixMaterial;
    // The last frame's mask, a temporary given back after the frame's passes.
    std::shared_ptr<platform::RenderTexture> glitterMaskRT;

    void Start() override;
    void OnDisable() override;
    void OnRenderImage(const std::shared_ptr<platform::RenderTexture>& source,
                       const std::shared_ptr<platform::RenderTexture>& destination) override;

    // The materials, made from their shaders when missing.
    platform::Material& GlitterMaterial();
    platform::Material& MixMaterial();

private:
    // Both shaders set and supported; otherwise false after a log line.
    bool ShadersUsable();
    void ReportSwitchedOff(const std::string& reason) const;
    int ClampedDownSample();

    bool downSampleReported_ = false;
};

}  // namespace gamesframework
