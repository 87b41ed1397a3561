/*
 * Builds the object tree of a horizontally scrolling cell grid and returns references to the parts
 * that a layouter sizes. The scroll view, viewport, content and cell anchor are nested one inside
 * the other, and the ScrollRect is given its content and viewport last, once both exist. No cell
 * size or content size is set here.
 */
#include "gamesframework/grids/ScrollingCellGrid.h"

#include "gamesframework/utilities/TransformExtensions.h"
#include "gamesframework/visuals/EmptyGraphic.h"
#include "platform/core/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace gamesframework {
namespace {

platform::RectTransform& Stretched(platform::GameObject& parent, const char* name) {
    platform::RectTransform& rect = parent.AddChild(name).AddRectTransform();
    TransformExtensions::StretchInBothAxis(rect);
    return rect;
}

}  // namespace

ScrollingCellGrid MakeScrollingCellGrid(platform::GameObject& parent, int rows) {
    platform::RectTransform& scrollView = Stretched(parent, "ScrollView");
    scrollView.GetGameObject().AddComponent<EmptyGraphic>();  // takes the drags between cells
    auto& scroll = scrollView.GetGameObject().AddComponent<platform::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;

    platform::RectTransform& viewport = Stretched(scrollView.GetGameObject(), "Viewport");
    viewport.GetGameObject().AddComponent<platform::RectMask2D>();

    platform::RectTransform& content = viewport.GetGameObject().AddChild("Content").AddRectTransform();
    // Both anchors sit on one point, so the content does not stretch with the viewport and its
    // size has to be set separately. With the pivot on the same corner it grows to the right and
    // down.
    content.SetAnchorMin({0.0f, 1.0f});
    content.SetAnchorMax({0.0f, 1.0f});
    content.SetPivot({0.0f, 1.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});

    platform::RectTransform& cellAnchor = Stretched(content.GetGameObject(), "CellAnchor");
    auto& grid = cellAnchor.GetGameObject().AddComponent<platform::GridLayoutGroup>();
    grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
    grid.SetConstraintCount(rows);
    // With 2 rows, cells 0 and 1 fill the first column and cells 2 and 3 the second.
    grid.SetStartAxis(platform::GridLayoutGroup::Axis::Vertical);

    scroll.content = &content;
    scroll.viewport = &viewport;
    return {viewport, content, cellAnchor, grid};
}

}  // namespace gamesframework
