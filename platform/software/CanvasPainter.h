#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/rendering/Material.h"
#include "platform/rendering/ShaderProperties.h"
#include "platform/software/DrawSubmitter.h"
#include "platform/ui/UIVertex.h"

namespace platform {
class Canvas;
class Graphic;
}  // namespace platform

namespace platform::software {

// Draws the root canvases onto the screen as overlays, by sorting order: each canvas's graphics in
// draw order, first all brought up to date (UpdateGeometry), then their geometry (PopulateMesh, in
// local units, changed by the mesh effects on their objects) placed by their rectangles (the world
// units of an overlay canvas are screen pixels), textured by their MainTexture, through the graphic's
// material (the built-in "UI/Default" when none), cut to its RectMask2Ds' clip rectangle. Culled
// graphics are skipped.
class CanvasPainter {
public:
    void Paint(DrawSubmitter& submitter, FrameTarget& screen, const ShaderProperties& globals, const Material& defaultMaterial);

private:
    void PaintGraphic(DrawSubmitter& submitter, const TargetView& screen, const Canvas& root, const Graphic& graphic,
                      const ShaderProperties& globals, const Material& defaultMaterial);

    std::vector<std::pair<const Canvas*, const Graphic*>> drawn_;  // this frame's, in draw order
    std::vector<UIVertex> graphicVertices_;
    std::vector<RasterVertex> vertices_;
    std::vector<uint32_t> indices_;
    glm::mat4 pixelsToClip_{1.0f};
};

}  // namespace platform::software
