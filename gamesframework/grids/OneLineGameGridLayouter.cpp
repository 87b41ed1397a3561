/*
 * Hands the references and the cell count to the base constructor and does nothing more; the
 * fractions sit in the header as overrides, which UpdateLayout reaches through virtual calls after
 * construction.
 */
#include "gamesframework/grids/OneLineGameGridLayouter.h"

#include <utility>

namespace gamesframework {

OneLineGameGridLayouter::OneLineGameGridLayouter(platform::Ref<platform::RectTransform> cellAnchor,
                                                 platform::Ref<platform::GridLayoutGroup> cellGrid,
                                                 platform::Ref<platform::RectTransform> content, float numberOfCells,
                                                 platform::Ref<platform::RectTransform> viewport)
    : HorizontalGridLayouter(std::move(cellAnchor), std::move(cellGrid), std::move(content), numberOfCells, std::move(viewport)) {}

}  // namespace gamesframework
