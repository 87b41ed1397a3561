#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

// A UI text element. There is no font rendering: its size is measured as fontSize * 0.5 per
// character (code point) of the longest line and fontSize * lineSpacing per line.
class Text : public Graphic, public ILayoutElement {
public:
    static constexpr float kCharacterWidth = 0.5f;  // times the font size

    Text() : Graphic(Color{0.0f, 0.0f, 0.0f, 1.0f}) {}

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;

    // Sets the text and asks for a layout rebuild (writing `text` directly does not).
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

    // No glyphs are drawn.
    void PopulateMesh(std::vector<UIVertex>& vertices) const override;
};

}  // namespace platform
