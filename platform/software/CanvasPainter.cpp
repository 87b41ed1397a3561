/*
 * Draws the graphics of the root canvases to the screen in two passes: the first collects those
 * that are active and not culled and updates their geometry, the second turns each into clip-space
 * quads and hands them to the submitter. Submission follows canvas order, then each canvas's draw
 * order. The vertex lists are members refilled for each graphic, so graphics are painted one at a
 * time.
 */
#include "platform/software/CanvasPainter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/software/VertexStage.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::software {
namespace {

// Runs the enabled effects in component order on the same list, so each one works on what the one
// before it left and may change the number of vertices.
void ApplyMeshEffects(const Graphic& graphic, std::vector<UIVertex>& vertices) {
    for (const auto& component : graphic.GetGameObject().Components()) {
        if (const auto* effect = dynamic_cast<const BaseMeshEffect*>(component.get()); effect && effect->IsActiveAndEnabled()) {
            effect->ModifyMesh(vertices);
        }
    }
}

}  // namespace

void CanvasPainter::Paint(DrawSubmitter& submitter, FrameTarget& screen, const ShaderProperties& globals, const Material& defaultMaterial) {
    const TargetView view = TargetView::Whole(screen, false);
    if (view.Empty()) return;
    pixelsToClip_ = PixelsToClip(screen.Width(), screen.Height());
    // Every graphic is brought up to date before the first draw is queued: the draws read their
    // textures when the queue runs, and updating a text may write its font's atlas.
    drawn_.clear();
    for (const Canvas* canvas : CanvasRegistry::RootCanvases()) {
        for (Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            if (!graphic->IsActiveAndEnabled() || graphic->IsCulled()) continue;
            graphic->UpdateGeometry();
            drawn_.push_back({canvas, graphic});
        }
    }
    for (const auto& [canvas, graphic] : drawn_) PaintGraphic(submitter, view, *canvas, *graphic, globals, defaultMaterial);
}

void CanvasPainter::PaintGraphic(DrawSubmitter& submitter, const TargetView& screen, const Canvas& root, const Graphic& graphic,
                                 const ShaderProperties& globals, const Material& defaultMaterial) {
    graphicVertices_.clear();
    graphic.PopulateMesh(graphicVertices_);
    ApplyMeshEffects(graphic, graphicVertices_);
    // Four vertices make one quad, so this is counted after the effects: 8 vertices give 2 quads.
    // A graphic with fewer than 4 is skipped.
    const size_t quads = graphicVertices_.size() / 4;
    if (quads == 0) return;

    // Right to left: the graphic's local units go to screen pixels, then to clip space.
    const glm::mat4 toClip = pixelsToClip_ * graphic.GetRectTransform().LocalToWorldMatrix();
    vertices_.clear();
    for (const UIVertex& vertex : graphicVertices_)
        vertices_.push_back({toClip * glm::vec4(vertex.position, 1.0f), vertex.uv, vertex.color});

    // A copy for each graphic, so one graphic's scissor does not carry over to the next.
    TargetView view = screen;
    if (graphic.IsClipped()) {
        // The clip rectangle is in the root canvas's units; its matrix takes them to screen pixels.
        const Rect clip = graphic.ClipRect();
        const glm::mat4& canvasToScreen = root.GetRectTransform().LocalToWorldMatrix();
        const glm::vec2 a(canvasToScreen * glm::vec4(clip.x, clip.y, 0.0f, 1.0f));
        const glm::vec2 b(canvasToScreen * glm::vec4(clip.x + clip.width, clip.y + clip.height, 0.0f, 1.0f));
        // Opposite corners can change sides under the matrix, for instance with a negative scale,
        // so the smaller and larger coordinates are sorted out here.
        view.SetScissor(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    const Material& material = graphic.material ? *graphic.material : defaultMaterial;
    const ShaderDraw draw{material, globals, graphic.MainTexture()};
    submitter.Draw(view, *material.GetShader(), draw, vertices_, QuadIndices(quads, indices_), true);
}

}  // namespace platform::software
