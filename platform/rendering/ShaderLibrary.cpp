/*
 * Keeps one list of shaders that starts with the built-in ones and grows by registration, so a
 * lookup by name treats both alike. Registration checks a description in full before anything is
 * stored, and its duplicate check uses that same lookup, so a new shader can't take a name already
 * in the list, a built-in one's included. Nothing here removes an entry.
 */
#include "platform/rendering/ShaderLibrary.h"

#include <algorithm>

#include "platform/rendering/shading/BuiltinShaders.h"
#include "platform/util/EngineLog.h"

namespace platform {

ShaderLibrary::ShaderLibrary() {
    for (const std::shared_ptr<const Shader>& shader : software::BuiltinShaders::All()) shaders_.push_back(shader);
}

std::shared_ptr<const Shader> ShaderLibrary::Register(ShaderDescription description) {
    const std::string what = "ShaderLibrary.Register: the shader '" + description.name + "'";
    if (description.name.empty()) {
        EngineLog::Error("ShaderLibrary.Register: a shader needs a name; refused");
        return nullptr;
    }
    // Either form of bind function will do; only a description with neither is refused.
    if (!description.bind && !description.bindSpan) {
        EngineLog::Error(what + " has no bind function; refused");
        return nullptr;
    }
    if (description.renderQueue < 0 || description.renderQueue > RenderQueue::Max) {
        EngineLog::Error(what + " has the queue " + std::to_string(description.renderQueue) + ", outside 0.." +
                         std::to_string(RenderQueue::Max) + "; refused");
        return nullptr;
    }
    if (Find(description.name)) {
        EngineLog::Error(what + " is registered already; refused");
        return nullptr;
    }
    // The description is moved from here, so every check that reads it has to come before.
    auto shader = std::make_shared<const Shader>(std::move(description));
    shaders_.push_back(shader);
    return shader;
}

std::shared_ptr<const Shader> ShaderLibrary::Find(std::string_view name) const {
    auto found = std::find_if(shaders_.begin(), shaders_.end(), [&](const auto& shader) { return shader->Name() == name; });
    return found != shaders_.end() ? *found : nullptr;
}

const std::shared_ptr<const Shader>& ShaderLibrary::ErrorShader() { return software::BuiltinShaders::Error(); }

}  // namespace platform
