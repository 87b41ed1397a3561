#pragma once

#include <memory>
#include <span>

#include "platform/rendering/Shader.h"

namespace platform::software {

// The shaders every engine has:
//   "Unlit/Texture"    _MainTex, opaque
//   "Unlit/Color"      _Color, opaque
//   "Vertex Color"     the vertex colours, opaque
//   "Sprites/Default"  _MainTex x vertex colour x _Color, alpha blended, no depth writes, both faces
//   "Sprites/FrontFace" the same, but back faces culled: a sprite seen from behind (its object
//                      turned 180 degrees about y) is not drawn, so two back to back show one each
//   "UI/Default"       _MainTex x vertex colour, alpha multiplied by _MaskTex's when set; alpha
//                      blended, no depth test, both faces
//   "Hidden/BlitCopy"  _MainTex copied as it is, no depth test, both faces
//   "Hidden/GlitterPostprocess"      twinkles over the bright parts of _MainTex, into a mask
//   "Hidden/MixGlittersPostprocess"  _MainTex plus the mask _GlitterMaskTex, tinted
//                      (both blits; see GlitterShaders)
// and the error shader (opaque magenta) that stands in for unknown ones.
class BuiltinShaders {
public:
    BuiltinShaders() = delete;

    static const std::shared_ptr<const Shader>& UnlitTexture();
    static const std::shared_ptr<const Shader>& UnlitColor();
    static const std::shared_ptr<const Shader>& VertexColor();
    static const std::shared_ptr<const Shader>& SpritesDefault();
    static const std::shared_ptr<const Shader>& SpritesFrontFace();
    static const std::shared_ptr<const Shader>& UIDefault();
    // UI/Default's picture times a "_MaskedTexture" read at the same coordinates (a pattern shown in
    // the picture's shape); without one it is UI/Default without a mask.
    static const std::shared_ptr<const Shader>& UIMaskedTexture();
    static const std::shared_ptr<const Shader>& BlitCopy();
    static const std::shared_ptr<const Shader>& GlitterPostprocess();
    static const std::shared_ptr<const Shader>& MixGlittersPostprocess();
    static const std::shared_ptr<const Shader>& Error();

    // Every one above but the error shader, for a new shader library.
    static std::span<const std::shared_ptr<const Shader>> All();
};

}  // namespace platform::software
