#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/ShaderDescription.h"

namespace games::voxel {

// The shaders of the chunk meshes, registered in the running engine's shader library the first time
// they are asked for.
//
// Both bend the world down by "_Curvature" times the square of a vertex's horizontal distance from
// the camera (at most kCurvatureReach world units, by which ChunkMeshRenderer grows the chunks' boxes
// downward for culling), and, while the keyword "FOG_ON" is on, fade into the engine's fog colour
// (platform::RenderSettings) from "_fogNearClipPlane" over "_fogDeltaClipPlane" units of distance from
// the camera. Without "FOG_ON" ("FOG_OFF") there is no fog.
//
// "Voxel/Chunk" (geometry queue, opaque): the atlas tile (_MainTex) times the vertex colour's rgb
// (the light; the mesh's vertex alpha is 0 and ignored), darkened by up to _OutlineDarkness within
// kOutlineWidth of the edges that UV channel 1 marks open (0 or 1 there; the mesher insets the
// edges toward solid cells to 0.06 and 0.94, which draws no line).
// "Voxel/Water" (transparent queue, alpha blended, no depth writes): the atlas tile times the light
// times _Color, its alpha the tile's times _Color's.
// "Voxel/Number" (geometry queue, opaque; the colour-number drawings' coloring blocks): as "Voxel/Chunk"
// with its outline, except that the dark texels of a tile (the digits of a numbered block's tile) take
// an ink that stands out from the block's light and tint: black on a bright face, white on a dark
// one, so a number stays readable on a shaded block or on the editor's dark palette colours. A
// colour block's plain tile has no dark texels and shows the tint times the light.
// "Voxel/FaceMarker" (transparent queue, alpha blended, no depth writes, bent like the chunks so it
// stays on their faces, no fog): one colour, "_MainColor", for the cube that marks the block touched.
class ChunkShaders {
public:
    static constexpr std::string_view kOpaqueName = "Voxel/Chunk";
    static constexpr std::string_view kWaterName = "Voxel/Water";
    static constexpr std::string_view kNumberName = "Voxel/Number";
    static constexpr std::string_view kFaceMarkerName = "Voxel/FaceMarker";
    static constexpr std::string_view kMainColor = "_MainColor";

    static constexpr std::string_view kCurvature = "_Curvature";
    static constexpr std::string_view kFogNearClipPlane = "_fogNearClipPlane";
    static constexpr std::string_view kFogDeltaClipPlane = "_fogDeltaClipPlane";
    static constexpr std::string_view kFogOn = "FOG_ON";
    static constexpr std::string_view kFogOff = "FOG_OFF";
    static constexpr std::string_view kOutlineDarkness = "_OutlineDarkness";

    // The free-build world's bend (0.004) at the default far clip (300 units).
    static constexpr float kCurvatureReach = 360.0f;
    static constexpr float kOutlineWidth = 0.06f;
    static constexpr float kDefaultOutlineDarkness = 0.45f;
    // Number ink: texels darker than kDigitLuminance are ink (fully below it by kDigitBlend); the
    // ink is white where the lit, tinted face is darker than kInkSwitch, black elsewhere.
    static constexpr float kDigitLuminance = 0.6f;
    static constexpr float kDigitBlend = 0.2f;
    static constexpr float kInkSwitch = 0.45f;

    ChunkShaders() = delete;

    // Null, with a log line, when no engine runs.
    static std::shared_ptr<const platform::Shader> Opaque();
    static std::shared_ptr<const platform::Shader> Water();
    static std::shared_ptr<const platform::Shader> Number();
    static std::shared_ptr<const platform::Shader> FaceMarker();

    // New materials of the two shaders over the block atlas (the world data's opaque and transparent
    // materials).
    static std::shared_ptr<platform::Material> MakeOpaqueMaterial(std::shared_ptr<platform::Texture2D> atlas);
    static std::shared_ptr<platform::Material> MakeWaterMaterial(std::shared_ptr<platform::Texture2D> atlas);
    // A new number material over the block atlas (a drawing's NumberMaterial).
    static std::shared_ptr<platform::Material> MakeNumberMaterial(std::shared_ptr<platform::Texture2D> atlas);
    // A new face-marker material of the colour.
    static std::shared_ptr<platform::Material> MakeFaceMarkerMaterial(platform::Color color);

    // The chunks' vertex stage, for other meshes of the world that bend and fog with it (any mesh
    // layout): kVaryings varyings, the fog's share in kFogVarying (0 without "FOG_ON").
    static constexpr int kFogVarying = 2;
    static constexpr int kVaryings = 3;
    static platform::software::MeshVertexFunction BindCurvedVertices(const platform::ShaderDraw& draw, platform::ShaderUniforms& uniforms);
    // The shader of that name in the running engine's library, registered from `describe` the first
    // time; null, with a log line, when no engine runs.
    static std::shared_ptr<const platform::Shader> FindOrRegister(std::string_view name, platform::ShaderDescription (*describe)());
    // The span's colours moved toward the fog colour by each pixel's share of fog.
    static void Fog(platform::software::FragmentSpan& span, glm::vec4 fogColor);
};

}  // namespace games::voxel
