#pragma once

#include <memory>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextMesh.h"
#include "platform/text/TextWrapModes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

// A UI text element: its text shaped with its font (the engine's default font when none is set) at
// fontSize units, drawn from the font's glyph atlas at the size it shows on screen, in its colour,
// aligned in its rectangle. Its preferred width is the longest line without wrapping, its preferred
// height that of its lines at the rectangle's width. A text whose font cannot draw (none at all, or
// no face that opened) draws nothing and measures 0.
//
// Shaping and layout are kept until the text, font, size, settings or rectangle change; `text` may
// be written directly, which is drawn at once, while a layout around the text follows in the next
// frame (SetText asks for it at once).
class Text : public Graphic, public ILayoutElement {
public:
    Text() : Graphic(Color{0.0f, 0.0f, 0.0f, 1.0f}) {}

    std::string text;
    std::shared_ptr<Font> font;  // none: the engine's default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;  // times the font's line height, between baselines
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Sets the text and asks for a layout rebuild.
    void SetText(std::string value);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

    // Shapes and lays out what changed and puts the glyphs in the atlas; a change of the text's
    // preferred size asks for a layout rebuild.
    void UpdateGeometry() override;
    // A quad per glyph in the effective colour, its corners on whole screen pixels when the text is
    // not turned, so the atlas's texels land on pixels.
    void PopulateMesh(std::vector<UIVertex>& vertices) const override;
    // The font's atlas for the text's size.
    const Texture2D* MainTexture() const override { return mesh_.Texture(); }

private:
    TextSettings Settings() const;
    // Brings the mesh up to date and its glyphs into the atlas; true when the text was shaped again.
    bool Refresh() const;
    // The top-left corner of the rectangle, moved to the nearest whole screen pixel.
    glm::vec2 SnappedTopLeft() const;

    mutable TextMesh mesh_;
};

}  // namespace platform
