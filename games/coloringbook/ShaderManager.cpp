/*
 * Looks up each listed shader by name, then asks the engine to warm shaders up. A missing or
 * unsupported shader is only reported, and the rest still go ahead.
 */
#include "games/coloringbook/ShaderManager.h"

#include "platform/engine/Engine.h"
#include "platform/rendering/Shader.h"
#include "platform/services/QualitySettings.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

void ShaderManager::Awake() {
    for (const std::string& name : shaderVariantCollection) {
        const std::shared_ptr<const platform::Shader> shader = platform::Shader::Find(name);
        if (!shader || !shader->isSupported()) platform::EngineLog::Warning("ShaderManager: shader '" + name + "' cannot be prepared");
    }
    platform::Engine::Current().Quality().WarmUpShaders();
}

}  // namespace games::coloringbook
