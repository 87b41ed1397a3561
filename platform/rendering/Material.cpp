/*
 * Builds materials around a shader pointer that is checked on the way in, so the other methods can
 * dereference it without testing it. Both constructors pass their argument through a helper that
 * swaps a missing shader for the error shader, then take that shader's default properties. The
 * setters log a bad value and leave the material as it was.
 */
#include "platform/rendering/Material.h"

#include <string>

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/ShaderLibrary.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

std::shared_ptr<const Shader> FindShader(std::string_view name) {
    EngineServices* engine = EngineServices::TryCurrent();
    // Without an engine there is no library to search, so both failures end as a null here and
    // share the fallback; the message tells them apart.
    std::shared_ptr<const Shader> shader = engine ? engine->Rendering().Shaders().Find(name) : nullptr;
    if (shader) return shader;
    EngineLog::Error("Material: the shader '" + std::string(name) + "' is unknown" + (engine ? "" : " (no engine is running)") +
                     "; the material draws in magenta");
    return ShaderLibrary::ErrorShader();
}

std::shared_ptr<const Shader> CheckedShader(std::shared_ptr<const Shader> shader) {
    if (shader) return shader;
    EngineLog::Error("Material: the shader is null; the material draws in magenta");
    return ShaderLibrary::ErrorShader();
}

}  // namespace

// The defaults are read from the member, since the parameter has been moved from by the time the
// body runs.
Material::Material(std::shared_ptr<const Shader> shader) : Asset(""), shader_(CheckedShader(std::move(shader))) {
    AddMissing(shader_->Description().defaults);
}

Material::Material(std::string_view shaderName) : Asset(""), shader_(FindShader(shaderName)) {
    AddMissing(shader_->Description().defaults);
}

Material::Material(const Material& other)
    : Asset(other.Name()), ShaderProperties(other), shader_(other.shader_), renderQueue_(other.renderQueue_) {}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
    if (!shader) {
        EngineLog::Error("Material.SetShader: the shader of '" + Name() + "' cannot be null; it keeps '" + shader_->Name() + "'");
        return;
    }
    shader_ = std::move(shader);
    // Must follow the assignment, so that the defaults come from the new shader.
    AddMissing(shader_->Description().defaults);
}

void Material::SetRenderQueue(int queue) {
    // -1 passes because RenderQueue() reads a negative value as unset; 0 is a real queue.
    if (queue < -1 || queue > platform::RenderQueue::Max) {
        EngineLog::Error("Material.SetRenderQueue: the queue " + std::to_string(queue) + " of '" + Name() + "' is outside -1.." +
                         std::to_string(platform::RenderQueue::Max) + "; ignored");
        return;
    }
    renderQueue_ = queue;
}

}  // namespace platform
