/*
 * Looks a shader up by name in the running engine's library and calls `describe` only when it is
 * not there yet.
 */
#include "games/voxel/rendering/VoxelShaderRegistry.h"

#include <string>

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/ShaderLibrary.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

std::shared_ptr<const platform::Shader> FindOrRegisterShader(std::string_view name, platform::ShaderDescription (*describe)()) {
    platform::EngineServices* engine = platform::EngineServices::TryCurrent();
    if (!engine) {
        platform::EngineLog::Error("[Voxel] no engine is running to hold the shader '" + std::string(name) + "'");
        return nullptr;
    }
    platform::ShaderLibrary& library = engine->Rendering().Shaders();
    if (std::shared_ptr<const platform::Shader> shader = library.Find(name)) return shader;
    // The description has to carry the same name as `name`, because later calls search by `name`
    // and would otherwise miss it and register again.
    return library.Register(describe());
}

}  // namespace games::voxel
