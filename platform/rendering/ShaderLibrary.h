#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/rendering/Shader.h"

namespace platform {

// The shaders of an engine by name: the built-in ones ("Unlit/Texture", "Unlit/Color",
// "Vertex Color", "Sprites/Default", "Sprites/FrontFace", "UI/Default", "Hidden/BlitCopy",
// "Hidden/GlitterPostprocess", "Hidden/MixGlittersPostprocess"; see BuiltinShaders) and those a
// game registers.
class ShaderLibrary {
public:
    ShaderLibrary();

    // Null, with a log line, for an empty name, a missing bind function, a queue outside
    // 0..RenderQueue::Max or a name taken already.
    std::shared_ptr<const Shader> Register(ShaderDescription description);
    // Null when no shader has the name.
    std::shared_ptr<const Shader> Find(std::string_view name) const;

    // What a material of an unknown shader draws with: opaque magenta.
    static const std::shared_ptr<const Shader>& ErrorShader();

private:
    std::vector<std::shared_ptr<const Shader>> shaders_;
};

}  // namespace platform
