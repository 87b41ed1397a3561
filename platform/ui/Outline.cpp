/*
 * Grows the vertex list to five times its length, with four moved and recoloured copies ahead of
 * the original vertices.
 */
#include "platform/ui/Outline.h"

#include <algorithm>
#include <array>

namespace platform {

void Outline::ModifyMesh(std::vector<UIVertex>& vertices) const {
    const size_t count = vertices.size();
    const std::array<glm::vec2, 4> offsets = {glm::vec2(effectDistance.x, effectDistance.y), glm::vec2(effectDistance.x, -effectDistance.y),
                                              glm::vec2(-effectDistance.x, effectDistance.y),
                                              glm::vec2(-effectDistance.x, -effectDistance.y)};
    // The copies go first, so the graphic is drawn over them.
    vertices.resize(count * (offsets.size() + 1));
    // Saves the originals at the end before the loop overwrites the front. With 4 vertices the
    // list grows to 20, the originals go to 16 to 19 and the copies fill 0 to 15.
    std::copy_n(vertices.begin(), count, vertices.end() - static_cast<std::ptrdiff_t>(count));
    for (size_t copy = 0; copy < offsets.size(); ++copy) {
        for (size_t i = 0; i < count; ++i) {
            const UIVertex& source = vertices[vertices.size() - count + i];
            UIVertex& shadow = vertices[copy * count + i];
            shadow = source;
            shadow.position += glm::vec3(offsets[copy], 0.0f);
            // An effect alpha of 0.5 on a vertex alpha of 0.5 gives 0.25, so the outline fades
            // with its graphic.
            shadow.color = WithAlpha(effectColor, effectColor.a * source.color.a);
        }
    }
}

}  // namespace platform
