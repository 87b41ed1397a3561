/*
 * Builds the mesh as one quad over the rectangle, textured by uvRect.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace platform {

void RawImage::PopulateMesh(std::vector<UIVertex>& vertices) const { AddQuad(vertices, GetRectTransform().GetRect(), uvRect); }

}  // namespace platform
