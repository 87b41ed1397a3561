#include "platform/ui/Text.h"

#include <cmath>

#include <glm/common.hpp>

#include "platform/core/EngineServices.h"
#include "platform/core/Time.h"
#include "platform/text/FontSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    SetLayoutDirty();
}

TextSettings Text::Settings() const {
    TextSettings settings;
    settings.font = font ? font : EngineServices::Current().Fonts().DefaultFont();
    settings.fontSize = fontSize;
    settings.canvasScale = CanvasScaleFactor();
    settings.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    settings.alignment = {AlignmentOnAxis(alignment, 0), AlignmentOnAxis(alignment, 1)};
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    const Rect rect = GetRectTransform().GetRect();
    settings.size = {rect.width, rect.height};
    return settings;
}

float Text::PreferredWidth() const {
    mesh_.Update(text, Settings());
    return mesh_.PreferredWidth();
}

float Text::PreferredHeight() const {
    mesh_.Update(text, Settings());
    return mesh_.PreferredHeight();
}

bool Text::Refresh() const {
    const bool reshaped = mesh_.Update(text, Settings());
    mesh_.ResolveGlyphs(Time::FrameCount());
    return reshaped;
}

void Text::UpdateGeometry() {
    // A layout pass reads the preferred size and reshapes first; only a change it did not see is new.
    if (Refresh()) SetLayoutDirty();
}

glm::vec2 Text::SnappedTopLeft() const {
    const Rect rect = GetRectTransform().GetRect();
    const glm::vec2 topLeft(rect.x, rect.y + rect.height);
    // World units are screen pixels only on an overlay: seen through a camera there is no grid here.
    if (const Canvas* canvas = GetCanvas(); canvas && canvas->EventCamera()) return topLeft;
    const glm::mat4& toWorld = GetRectTransform().LocalToWorldMatrix();
    const glm::vec2 scale(toWorld[0].x, toWorld[1].y);
    // Turned or sheared: no pixel grid to keep to.
    if (toWorld[0].y != 0.0f || toWorld[1].x != 0.0f || scale.x == 0.0f || scale.y == 0.0f) return topLeft;
    const glm::vec2 world = topLeft * scale + glm::vec2(toWorld[3]);
    return topLeft + (glm::round(world) - world) / scale;
}

void Text::PopulateMesh(std::vector<UIVertex>& vertices) const {
    Refresh();
    const Color tint = EffectiveColor();
    mesh_.ForEachGlyph(SnappedTopLeft(), [&](const Rect& rect, const Rect& uv) { AddQuad(vertices, rect, uv, tint); });
}

}  // namespace platform
