#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"

namespace platform {

// Named values a shader reads (floats, colours and vectors, matrices, textures) and shader keywords.
// A material carries one; the engine keeps another of global values. Colours and vectors share
// their storage, so either getter reads either. A getter of a missing name (or of another kind)
// returns the default: 0, transparent black, the zero vector, the identity, no texture.
class ShaderProperties {
public:
    bool HasProperty(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const { return HasVector(name); }
    bool HasVector(std::string_view name) const;
    bool HasMatrix(std::string_view name) const;
    bool HasTexture(std::string_view name) const;

    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const { return GetVector(name); }
    glm::vec4 GetVector(std::string_view name) const;
    glm::mat4 GetMatrix(std::string_view name) const;
    const std::shared_ptr<Texture2D>& GetTexture(std::string_view name) const;
    // Whether some texture property holds this texture.
    bool HoldsTexture(const Texture2D* texture) const;

    // An empty name or a value that is not finite is refused with a log line. Setting a name that
    // holds another kind replaces it.
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value) { SetVectorChecked(name, value, "SetColor"); }
    void SetVector(std::string_view name, glm::vec4 value) { SetVectorChecked(name, value, "SetVector"); }
    void SetMatrix(std::string_view name, const glm::mat4& value);
    // A null texture is kept as "no texture" (shaders then read white).
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return keywords_; }

    // Adds the entries of `defaults` whose names are missing here.
    void AddMissing(const ShaderProperties& defaults);

private:
    enum class Kind { Float, Vector, Matrix, Texture };
    struct Entry {
        std::string name;
        Kind kind = Kind::Float;
        glm::mat4 value{1.0f};  // a float in [0][0], a vector in [0]
        std::shared_ptr<Texture2D> texture;
    };

    const Entry* Find(std::string_view name, Kind kind) const;
    // The entry of that name, made or turned into `kind`; null (after a log line) for an empty name.
    Entry* Slot(std::string_view name, Kind kind, const char* caller);
    void SetVectorChecked(std::string_view name, glm::vec4 value, const char* caller);

    std::vector<Entry> entries_;
    std::vector<std::string> keywords_;
};

}  // namespace platform
