/*
 * Describes the built-in shaders and supplies the code they run. Each description carries a bind
 * function, which copies the values a draw needs into a uniforms block and returns the fragment
 * function that will read them for each pixel. The block reaches the fragment function as an
 * untyped pointer, so the struct a bind function emplaces must be the one its fragment function
 * casts to. The shader objects are made on first request and shared after that.
 */
#include "platform/rendering/software/BuiltinShaders.h"

#include <array>

#include "platform/rendering/software/TextureSlot.h"

namespace platform::software {
namespace {

constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMaskTex = "_MaskTex";

struct TextureUniforms {
    TextureSlot main;
};

struct ColorUniforms {
    glm::vec4 color;
};

struct SpriteUniforms {
    TextureSlot main;
    glm::vec4 color;
};

struct UIUniforms {
    TextureSlot main;
    TextureSlot mask;
};

glm::vec4 TextureFragment(const FragmentInput& in, const void* uniforms) { return UniformsAs<TextureUniforms>(uniforms).main.Read(in.uv); }

glm::vec4 ColorFragment(const FragmentInput& /*in*/, const void* uniforms) { return UniformsAs<ColorUniforms>(uniforms).color; }

glm::vec4 VertexColorFragment(const FragmentInput& in, const void* /*uniforms*/) { return in.color; }

glm::vec4 SpriteFragment(const FragmentInput& in, const void* uniforms) {
    const auto& u = UniformsAs<SpriteUniforms>(uniforms);
    // A product channel by channel: texel alpha 0.5, vertex alpha 1 and tint alpha 0.5 give 0.25.
    // With no texture the slot reads white, which leaves vertex colour times tint.
    return u.main.Read(in.uv) * in.color * u.color;
}

glm::vec4 UIFragment(const FragmentInput& in, const void* uniforms) {
    const auto& u = UniformsAs<UIUniforms>(uniforms);
    glm::vec4 color = u.main.Read(in.uv) * in.color;
    // Only the mask's alpha is used, and it scales only the alpha: 0.8 under a mask of 0.5 becomes
    // 0.4, with red, green and blue unchanged.
    if (u.mask.texture) color.a *= u.mask.Read(in.uv).a;
    return color;
}

glm::vec4 ErrorFragment(const FragmentInput& /*in*/, const void* /*uniforms*/) { return {1.0f, 0.0f, 1.0f, 1.0f}; }

FragmentFunction BindTexture(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    // The slot copies the filter and wrap modes but only points at the texture, so the texture
    // must live until the fragments have run.
    uniforms.Emplace<TextureUniforms>().main = TextureSlot::Of(draw.Texture(kMainTex));
    return &TextureFragment;
}

FragmentFunction BindColor(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    uniforms.Emplace<ColorUniforms>().color = draw.Vector(kColor);
    return &ColorFragment;
}

FragmentFunction BindSprite(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<SpriteUniforms>();
    u.main = TextureSlot::Of(draw.Texture(kMainTex));
    u.color = draw.Vector(kColor);
    return &SpriteFragment;
}

FragmentFunction BindUI(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    auto& u = uniforms.Emplace<UIUniforms>();
    u.main = TextureSlot::Of(draw.Texture(kMainTex));
    u.mask = TextureSlot::Of(draw.Texture(kMaskTex));
    // A plain coloured rectangle needs no sampling.
    return u.main.texture || u.mask.texture ? &UIFragment : &VertexColorFragment;
}

// Emplaces nothing, because VertexColorFragment ignores its uniforms pointer.
FragmentFunction BindVertexColor(const ShaderDraw& /*draw*/, ShaderUniforms& /*uniforms*/) { return &VertexColorFragment; }

FragmentFunction BindError(const ShaderDraw& /*draw*/, ShaderUniforms& /*uniforms*/) { return &ErrorFragment; }

// The default for _Color, shared by the two shaders whose bind functions read that property.
ShaderProperties WithColor() {
    ShaderProperties properties;
    properties.SetColor(kColor, Color(1.0f));
    return properties;
}

// Both faces drawn, no depth writes: for alpha-blended and full-target shaders.
ShaderDescription FaceBoth(std::string name, int queue, BlendMode blend, DepthTest depthTest, ShaderBindFunction bind) {
    // The fields are filled by position: false is depthWrite, and the empty braces are the default
    // properties, which a caller may still set on the returned description.
    ShaderDescription description{std::move(name), queue, blend, depthTest, false, platform::CullMode::Off, {}, bind};
    return description;
}

std::shared_ptr<const Shader> Make(ShaderDescription description) { return std::make_shared<const Shader>(std::move(description)); }

}  // namespace

const std::shared_ptr<const Shader>& BuiltinShaders::UnlitTexture() {
    // A function-local static is initialised once, even with several threads calling, so each call
    // returns the same object.
    static const auto shader = Make({"Unlit/Texture", RenderQueue::Geometry, BlendMode::Opaque, DepthTest::LessEqual, true, platform::CullMode::Back, {}, &BindTexture});
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::UnlitColor() {
    static const auto shader =
        Make({"Unlit/Color", RenderQueue::Geometry, BlendMode::Opaque, DepthTest::LessEqual, true, platform::CullMode::Back, WithColor(), &BindColor});
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::VertexColor() {
    static const auto shader =
        Make({"Vertex Color", RenderQueue::Geometry, BlendMode::Opaque, DepthTest::LessEqual, true, platform::CullMode::Back, {}, &BindVertexColor});
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::SpritesDefault() {
    static const auto shader = [] {
        // FaceBoth leaves the defaults empty, so they are set before Make turns the description
        // into a const shader. The lambda keeps these steps inside the static's single
        // initialisation.
        ShaderDescription description = FaceBoth("Sprites/Default", RenderQueue::Transparent, BlendMode::Alpha, DepthTest::LessEqual, &BindSprite);
        description.defaults = WithColor();
        return Make(std::move(description));
    }();
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::UIDefault() {
    // DepthTest::Always lets UI cover what is already drawn whatever its depth, so the order of
    // the draws decides what ends up on top.
    static const auto shader = Make(FaceBoth("UI/Default", RenderQueue::Transparent, BlendMode::Alpha, DepthTest::Always, &BindUI));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::BlitCopy() {
    // Shares BindTexture with Unlit/Texture; the two differ in queue, depth and cull state, not in
    // how a pixel is coloured.
    static const auto shader = Make(FaceBoth("Hidden/BlitCopy", RenderQueue::Overlay, BlendMode::Opaque, DepthTest::Always, &BindTexture));
    return shader;
}

const std::shared_ptr<const Shader>& BuiltinShaders::Error() {
    // Culling is off so that the magenta shows from either side of a mesh.
    static const auto shader = Make(
        {"Hidden/InternalErrorShader", RenderQueue::Geometry, BlendMode::Opaque, DepthTest::LessEqual, true, platform::CullMode::Off, {}, &BindError});
    return shader;
}

std::span<const std::shared_ptr<const Shader>> BuiltinShaders::All() {
    // Holds the same instances the accessors return. The error shader is not among them and has to
    // be asked for through Error(). The array is static, so the returned span stays valid after
    // the call.
    static const std::array<std::shared_ptr<const Shader>, 6> all = {UnlitTexture(), UnlitColor(), VertexColor(), SpritesDefault(), UIDefault(), BlitCopy()};
    return all;
}

}  // namespace platform::software
