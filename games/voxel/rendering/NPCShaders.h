#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Shader.h"

namespace games::voxel {

// The shaders of the NPCs, registered in the running engine's shader library the first time they are
// asked for. Both bend and fog with the chunks (ChunkShaders' vertex stage, "FOG_ON", the engine's
// fog colour); NPCMeshRenderer culls the model with the bend's reach.
//
// "Voxel/NPC" (geometry queue, opaque): the model's vertex colour times "_AmbientLight" (the light of
// the cell the NPC stands in, 0..1).
// "Voxel/BlobShadow" (transparent queue, alpha blended, no depth writes): black, its alpha the
// texture's (_MainTex, white without one) times "_Alpha", fading out in the fog.
class NPCShaders {
public:
    static constexpr std::string_view kModelName = "Voxel/NPC";
    static constexpr std::string_view kBlobShadowName = "Voxel/BlobShadow";
    static constexpr std::string_view kAmbientLight = "_AmbientLight";
    static constexpr std::string_view kAlpha = "_Alpha";

    NPCShaders() = delete;

    // Null, with a log line, when no engine runs.
    static std::shared_ptr<const platform::Shader> Model();
    static std::shared_ptr<const platform::Shader> BlobShadow();

    static std::shared_ptr<platform::Material> MakeModelMaterial();
    // Over a soft round spot, dark in the middle and clear at the rim.
    static std::shared_ptr<platform::Material> MakeBlobShadowMaterial();
    // `size` x `size` texels of white, opaque over the inner half of the disc and fading smoothly to
    // clear at its rim.
    static std::shared_ptr<platform::Texture2D> MakeSoftSpot(int size);
};

}  // namespace games::voxel
