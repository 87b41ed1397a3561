#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/rendering/ShaderDescription.h"

namespace platform {

// A registered shader (see ShaderLibrary), shared by the materials that use it. The static members
// reach the running engine: its shader library and its global properties and keywords, which every
// draw falls back on for names its material lacks. They start empty with each engine.
class Shader {
public:
    explicit Shader(ShaderDescription description) : description_(std::move(description)) {}

    const std::string& Name() const { return description_.name; }
    int RenderQueue() const { return description_.renderQueue; }
    const ShaderDescription& Description() const { return description_; }
    // Whether the running engine's render backend can run it; false, with a log line, when no engine runs.
    bool isSupported() const;

    // The shader registered under the name in the running engine; null when there is none.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalVector(std::string_view name, glm::vec4 value);
    static void SetGlobalMatrix(std::string_view name, const glm::mat4& value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    static float GetGlobalFloat(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static glm::vec4 GetGlobalVector(std::string_view name);
    static glm::mat4 GetGlobalMatrix(std::string_view name);
    static std::shared_ptr<Texture2D> GetGlobalTexture(std::string_view name);
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

private:
    ShaderDescription description_;
};

}  // namespace platform
