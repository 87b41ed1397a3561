#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/Asset.h"
#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/ShaderProperties.h"

namespace platform {

// A shader and the values it draws with. A new material starts with its shader's default
// properties. A material of an unknown shader draws in opaque magenta (ShaderLibrary::ErrorShader),
// and says so once, when it is made.
class Material : public Asset, public ShaderProperties {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";

    // A null shader is refused with a log line; the material then draws in magenta.
    explicit Material(std::shared_ptr<const Shader> shader);
    // Shader::Find(shaderName) in the running engine.
    explicit Material(std::string_view shaderName);
    // The same shader, properties, keywords and queue.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    // Keeps the properties set so far and adds the new shader's defaults for the others; a null
    // shader is refused with a log line.
    void SetShader(std::shared_ptr<const Shader> shader);

    // The queue it draws in: the shader's, unless set.
    int RenderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue(); }
    // 0..platform::RenderQueue::Max, or -1 for the shader's queue; others are refused with a log line.
    void SetRenderQueue(int queue);

    // "_MainTex".
    const std::shared_ptr<Texture2D>& MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTexture, std::move(texture)); }
    // "_Color" (its name-taking forms are the property bag's).
    using ShaderProperties::GetColor;
    using ShaderProperties::SetColor;
    Color GetColor() const { return GetColor(kColor); }
    void SetColor(Color color) { SetColor(kColor, color); }

private:
    std::shared_ptr<const Shader> shader_;
    int renderQueue_ = -1;
};

}  // namespace platform
