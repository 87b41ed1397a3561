/*
 * Forwards shader lookups, global properties and keywords to the running engine. Each static call
 * first fetches the RenderSystem; Find asks its shader library, while the others use its one set
 * of globals, which also holds the fog settings and the time. Without an engine, setters change
 * nothing and getters return a fixed fallback.
 */
#include "platform/rendering/Shader.h"

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Logs on each call made without an engine, naming the caller, and returns null so that the caller
// can choose its own fallback.
RenderSystem* Rendering(const char* caller) {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) EngineLog::Error(std::string("Shader.") + caller + ": no engine is running; ignored");
    return engine ? &engine->Rendering() : nullptr;
}

}  // namespace

// Asks the backend set at the time of the call, so the answer can change after SetBackend.
bool Shader::isSupported() const {
    RenderSystem* rendering = Rendering("isSupported");
    return rendering && rendering->Backend().SupportsShader(*this);
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    RenderSystem* rendering = Rendering("Find");
    return rendering ? rendering->Shaders().Find(name) : nullptr;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    if (RenderSystem* rendering = Rendering("SetGlobalFloat")) rendering->Globals().SetFloat(name, value);
}

void Shader::SetGlobalColor(std::string_view name, Color value) {
    if (RenderSystem* rendering = Rendering("SetGlobalColor")) rendering->Globals().SetColor(name, value);
}

// A value set under ShaderDraw::kTime lasts only until the next Render with a current engine,
// which overwrites it.
void Shader::SetGlobalVector(std::string_view name, glm::vec4 value) {
    if (RenderSystem* rendering = Rendering("SetGlobalVector")) rendering->Globals().SetVector(name, value);
}

void Shader::SetGlobalMatrix(std::string_view name, const glm::mat4& value) {
    if (RenderSystem* rendering = Rendering("SetGlobalMatrix")) rendering->Globals().SetMatrix(name, value);
}

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    if (RenderSystem* rendering = Rendering("SetGlobalTexture")) rendering->Globals().SetTexture(name, std::move(texture));
}

// The fallback of 0 makes RenderSettings::Fog report false when no engine runs.
float Shader::GetGlobalFloat(std::string_view name) {
    RenderSystem* rendering = Rendering("GetGlobalFloat");
    return rendering ? rendering->Globals().GetFloat(name) : 0.0f;
}

// Without an engine the fog colour reads as Color(0.0f), not as the grey a new engine starts with.
Color Shader::GetGlobalColor(std::string_view name) {
    RenderSystem* rendering = Rendering("GetGlobalColor");
    return rendering ? rendering->Globals().GetColor(name) : Color(0.0f);
}

glm::vec4 Shader::GetGlobalVector(std::string_view name) {
    RenderSystem* rendering = Rendering("GetGlobalVector");
    return rendering ? rendering->Globals().GetVector(name) : glm::vec4(0.0f);
}

// The fallback is the identity matrix, not zeros, so multiplying by it leaves a vector unchanged.
glm::mat4 Shader::GetGlobalMatrix(std::string_view name) {
    RenderSystem* rendering = Rendering("GetGlobalMatrix");
    return rendering ? rendering->Globals().GetMatrix(name) : glm::mat4(1.0f);
}

std::shared_ptr<Texture2D> Shader::GetGlobalTexture(std::string_view name) {
    RenderSystem* rendering = Rendering("GetGlobalTexture");
    return rendering ? rendering->Globals().GetTexture(name) : nullptr;
}

// Keywords are kept in the same ShaderProperties object as the global values, so they too belong
// to one engine.
void Shader::EnableKeyword(std::string_view keyword) {
    if (RenderSystem* rendering = Rendering("EnableKeyword")) rendering->Globals().EnableKeyword(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    if (RenderSystem* rendering = Rendering("DisableKeyword")) rendering->Globals().DisableKeyword(keyword);
}

// False can mean a disabled keyword or no engine; only the log line tells them apart.
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    RenderSystem* rendering = Rendering("IsKeywordEnabled");
    return rendering && rendering->Globals().IsKeywordEnabled(keyword);
}

}  // namespace platform
