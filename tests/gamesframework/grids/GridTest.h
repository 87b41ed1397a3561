#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiTestSupport.h"

namespace gamesframework::testing {

// The objects of a scrolling selection strip: a viewport, the content inside it (anchored and
// pivoted at the viewport's top-left, so its local and anchored positions agree) and the cell anchor
// stretched over the content, carrying the grid. The grid fills columns of `rows` cells.
class GridTest : public platform::testing::UiTest {
protected:
    GridTest()
        : viewport(platform::GameObject::Create("Viewport").AddRectTransform()),
          content(MakeRect(viewport, "Content")),
          grid(MakeRect(content, "CellAnchor").GetGameObject().AddComponent<platform::GridLayoutGroup>()),
          cellAnchor(grid.GetRectTransform()) {
        viewport.SetPivot({0.0f, 1.0f});
        content.SetAnchorMin({0.0f, 1.0f});
        content.SetAnchorMax({0.0f, 1.0f});
        content.SetPivot({0.0f, 1.0f});
        content.SetAnchoredPosition({0.0f, 0.0f});
        cellAnchor.SetAnchorMin({0.0f, 0.0f});
        cellAnchor.SetAnchorMax({1.0f, 1.0f});
        cellAnchor.SetSizeDelta({0.0f, 0.0f});
        SetRows(1);
    }

    void SetRows(int rows, platform::GridLayoutGroup::Axis startAxis = platform::GridLayoutGroup::Axis::Vertical) {
        grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedRowCount);
        grid.SetConstraintCount(rows);
        grid.SetStartAxis(startAxis);
    }

    platform::RectTransform& viewport;
    platform::RectTransform& content;
    platform::GridLayoutGroup& grid;
    platform::RectTransform& cellAnchor;
};

}  // namespace gamesframework::testing
