#include "platform/software/CanvasPainter.h"

#include <algorithm>

#include "platform/software/VertexStage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace platform::software {
namespace {

const Texture2D* PictureOf(const Graphic& graphic) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) return image->sprite ? image->sprite->Texture().get() : nullptr;
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) return raw->texture.get();
    return nullptr;
}

}  // namespace

void CanvasPainter::Paint(DrawSubmitter& submitter, FrameTarget& screen, const ShaderProperties& globals, const Material& defaultMaterial) {
    const TargetView view = TargetView::Whole(screen, false);
    if (view.Empty()) return;
    pixelsToClip_ = PixelsToClip(screen.Width(), screen.Height());
    for (const Canvas* canvas : CanvasRegistry::RootCanvases()) {
        for (const Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            if (graphic->IsActiveAndEnabled() && !graphic->IsCulled())
                PaintGraphic(submitter, view, *canvas, *graphic, globals, defaultMaterial);
        }
    }
}

void CanvasPainter::PaintGraphic(DrawSubmitter& submitter, const TargetView& screen, const Canvas& root, const Graphic& graphic,
                                 const ShaderProperties& globals, const Material& defaultMaterial) {
    graphicVertices_.clear();
    graphic.PopulateMesh(graphicVertices_);
    const size_t quads = graphicVertices_.size() / 4;
    if (quads == 0) return;

    const glm::mat4 toClip = pixelsToClip_ * graphic.GetRectTransform().LocalToWorldMatrix();
    vertices_.clear();
    for (const UIVertex& vertex : graphicVertices_)
        vertices_.push_back({toClip * glm::vec4(vertex.position, 1.0f), vertex.uv, vertex.color});

    TargetView view = screen;
    if (graphic.IsClipped()) {
        // The clip rectangle is in the root canvas's units; its matrix takes them to screen pixels.
        const Rect clip = graphic.ClipRect();
        const glm::mat4& canvasToScreen = root.GetRectTransform().LocalToWorldMatrix();
        const glm::vec2 a(canvasToScreen * glm::vec4(clip.x, clip.y, 0.0f, 1.0f));
        const glm::vec2 b(canvasToScreen * glm::vec4(clip.x + clip.width, clip.y + clip.height, 0.0f, 1.0f));
        view.SetScissor(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    const Material& material = graphic.material ? *graphic.material : defaultMaterial;
    const ShaderDraw draw{material, globals, PictureOf(graphic)};
    submitter.Draw(view, *material.GetShader(), draw, vertices_, QuadIndices(quads, indices_), true);
}

}  // namespace platform::software
