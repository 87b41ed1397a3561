/*
 * Rebuilds one mesh from a canvas's visible graphics, with a sub-mesh and a material for each
 * graphic that yields quads. Rebuild gathers the vertices, moves them into canvas space, indexes
 * them as triangles and finally uploads the lot. Sub-mesh i, triangles_[i] and sharedMaterials[i]
 * belong together, so the three must advance in step.
 */
#include "platform/ui/CanvasMeshRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Shader.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr const char* kDefaultShader = "UI/Default";

// Clamps first, so out-of-range colours cannot wrap around; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Effects run in turn on the same vector, so each sees what the ones before it made.
void ApplyMeshEffects(const Graphic& graphic, std::vector<UIVertex>& vertices) {
    for (const auto& component : graphic.GetGameObject().Components()) {
        if (const auto* effect = dynamic_cast<const BaseMeshEffect*>(component.get()); effect && effect->IsActiveAndEnabled()) {
            effect->ModifyMesh(vertices);
        }
    }
}

}  // namespace

void CanvasMeshRenderer::Rebuild() {
    // Clearing keeps the capacity, so later frames can refill the vectors without allocating.
    positions_.clear();
    colors_.clear();
    uvs_.clear();
    size_t subMeshes = 0;
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas && canvas->IsActiveAndEnabled()) {
        // Graphics reach canvas space through world space, which cancels the canvas's own
        // placement and scale.
        const glm::mat4 worldToCanvas = glm::inverse(GetTransform().LocalToWorldMatrix());
        for (Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            if (!graphic->IsActiveAndEnabled() || graphic->IsCulled()) continue;
            graphic->UpdateGeometry();
            graphicVertices_.clear();
            graphic->PopulateMesh(graphicVertices_);
            ApplyMeshEffects(*graphic, graphicVertices_);
            // Counted after the effects, which may change the number of vertices. A graphic
            // without quads takes no sub-mesh, so the indices stay without gaps.
            const size_t quads = graphicVertices_.size() / 4;
            if (quads == 0) continue;

            // Grown before the reference is taken, since growth moves the elements. The list is
            // not shrunk, so its buffers are reused.
            if (triangles_.size() <= subMeshes) triangles_.emplace_back();
            std::vector<uint32_t>& triangles = triangles_[subMeshes];
            triangles.clear();
            const glm::mat4 toCanvas = worldToCanvas * graphic->GetRectTransform().LocalToWorldMatrix();
            const auto first = static_cast<uint32_t>(positions_.size());
            for (const UIVertex& vertex : graphicVertices_) {
                positions_.emplace_back(toCanvas * glm::vec4(vertex.position, 1.0f));
                colors_.push_back({Byte(vertex.color.r), Byte(vertex.color.g), Byte(vertex.color.b), Byte(vertex.color.a)});
                uvs_.push_back(vertex.uv);
            }
            for (uint32_t quad = 0; quad < quads; ++quad) {
                const uint32_t corner = first + quad * 4;
                // Two triangles share the diagonal from corner 0 to corner 2. With first 8, quad 1
                // starts at 12 and gives 12, 13, 14, 14, 15, 12.
                for (const uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u}) triangles.push_back(corner + offset);
            }
            std::shared_ptr<Material>& material = MaterialAt(subMeshes, graphic->material.get());
            // The graphic keeps its texture alive; the material holds it without owning it.
            material->SetMainTexture(std::shared_ptr<Texture2D>(std::shared_ptr<void>(), const_cast<Texture2D*>(graphic->MainTexture())));
            ++subMeshes;
        }
    }
    // Drops materials left over from a frame with more graphics.
    sharedMaterials.resize(subMeshes);
    mesh_.Clear();
    // The mesh keeps at least one sub-mesh, even when nothing is drawn.
    mesh_.SetSubMeshCount(static_cast<int>(std::max<size_t>(subMeshes, 1)));
    mesh_.SetVertices(positions_);
    mesh_.SetColors32(colors_);
    mesh_.SetUvs(0, uvs_);
    for (size_t i = 0; i < subMeshes; ++i) mesh_.SetTriangles(triangles_[i], static_cast<int>(i));
}

std::shared_ptr<Material>& CanvasMeshRenderer::MaterialAt(size_t index, const Material* graphicMaterial) {
    if (sharedMaterials.size() <= index) sharedMaterials.resize(index + 1);
    std::shared_ptr<Material>& material = sharedMaterials[index];
    const std::shared_ptr<const Shader> shader = graphicMaterial ? graphicMaterial->GetShader() : nullptr;
    if (graphicMaterial) {
        // A copy, because the graphic's texture is set on it afterwards; the graphic's own
        // material stays unchanged and can be shared by graphics with different textures.
        if (!material || material->GetShader() != shader) material = std::make_shared<Material>(*graphicMaterial);
    } else if (!material || material->GetShader()->Name() != kDefaultShader) {
        material = std::make_shared<Material>(kDefaultShader);
    }
    return material;
}

}  // namespace platform
