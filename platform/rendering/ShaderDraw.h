#pragma once

#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/ShaderProperties.h"

namespace platform {

// What a shader's bind function reads for one draw: the material's properties, then the global ones
// for names the material lacks, and the picture being drawn (a sprite's, a UI image's, a blit's
// source), which stands in for the material's "_MainTex".
struct ShaderDraw {
    static constexpr std::string_view kMainTexture = "_MainTex";
    // A global the render system sets before each frame: (t / 20, t, 2t, 3t), t the scaled time in seconds.
    static constexpr std::string_view kTime = "_Time";

    const ShaderProperties& material;
    const ShaderProperties& globals;
    const Texture2D* mainTexture = nullptr;

    float Float(std::string_view name) const { return material.HasFloat(name) ? material.GetFloat(name) : globals.GetFloat(name); }
    glm::vec4 Vector(std::string_view name) const { return material.HasVector(name) ? material.GetVector(name) : globals.GetVector(name); }
    glm::mat4 Matrix(std::string_view name) const { return material.HasMatrix(name) ? material.GetMatrix(name) : globals.GetMatrix(name); }
    // Null: none (shaders read white).
    const Texture2D* Texture(std::string_view name) const {
        if (mainTexture && name == kMainTexture) return mainTexture;
        return (material.HasTexture(name) ? material.GetTexture(name) : globals.GetTexture(name)).get();
    }
    bool KeywordEnabled(std::string_view keyword) const { return material.IsKeywordEnabled(keyword) || globals.IsKeywordEnabled(keyword); }
};

}  // namespace platform
