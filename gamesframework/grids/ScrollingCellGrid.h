#pragma once

namespace platform {
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace platform

namespace gamesframework {

// The objects of a selection screen's horizontally scrolling grid, for a grid layouter to size.
struct ScrollingCellGrid {
    platform::RectTransform& viewport;
    platform::RectTransform& content;
    platform::RectTransform& cellAnchor;
    platform::GridLayoutGroup& grid;
};

// Under `parent`, filling it: ScrollView (ScrollRect) > Viewport (RectMask2D) > Content (pinned to the
// viewport's top-left corner) > CellAnchor, a grid of `rows` rows filled column by column.
ScrollingCellGrid MakeScrollingCellGrid(platform::GameObject& parent, int rows);

}  // namespace gamesframework
