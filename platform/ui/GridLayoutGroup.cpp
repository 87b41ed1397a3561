/*
 * Reports how much room a grid of equal cells needs, then places the children in it. The two
 * Calculate steps turn the child count and the constraint into column and row counts and hand the
 * lengths to SetLayoutInputForAxis; the two SetLayout steps both go through SetCellsAlongAxis. The
 * order of the passes matters: the vertical steps read the rectangle's current width, so the
 * horizontal ones have to be done by then. Horizontal layout gives the children only their widths,
 * and the vertical pass settles the places on both axes.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Rounds up, so 7 children in rows of 3 give 2 + 1 = 3 rows. Adding the remainder separately,
// rather than using (value + by - 1) / by, keeps the sum from overflowing when `by` is the INT_MAX
// of CellsThatFit. `by` must not be 0.
int CeilDivide(int value, int by) { return value / by + (value % by > 0 ? 1 : 0); }

// The length of `count` cells with spacing between them.
float Span(int count, float cell, float spacing) {
    // There is one gap fewer than cells: 3 cells of 100 with spacing 10 take 320. No cells take 0,
    // not a negative gap.
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * spacing : 0.0f;
}

// How many cells fit along a length (at least one); unbounded for cells of no extent.
int CellsThatFit(float length, float padding, float cell, float spacing) {
    // Leaves before the division below could have a zero or negative divisor.
    if (cell + spacing <= 0.0f) return INT_MAX;
    // One spacing is added because the last cell needs no gap after it: length 340, padding 20,
    // cell 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from dropping to 2
    // through float rounding.
    return std::max(1, static_cast<int>(std::floor((length - padding + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

// Like the other setters here, returns early on an equal value, so SetDirty is called only for a
// real change.
void GridLayoutGroup::SetStartCorner(Corner corner) {
    if (corner == startCorner_) return;
    startCorner_ = corner;
    SetDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    if (axis == startAxis_) return;
    startAxis_ = axis;
    SetDirty();
}

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    if (size == cellSize_) return;
    cellSize_ = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    if (constraint == constraint_) return;
    constraint_ = constraint;
    SetDirty();
}

// The count is a divisor in CeilDivide, so 0 must not get into the field. A refused count leaves
// the old one in place and does not mark the layout dirty.
void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1) {
        EngineLog::Error("GridLayoutGroup.SetConstraintCount: the count " + std::to_string(count) + " for '" + GetGameObject().Name() +
                         "' is below 1; it keeps " + std::to_string(constraintCount_));
        return;
    }
    if (count == constraintCount_) return;
    constraintCount_ = count;
    SetDirty();
}

// With 7 children, Flexible prefers ceil(sqrt(7)) = 3 columns but accepts 1, while two fixed rows
// need 4 columns as both minimum and preferred. An empty Flexible grid asks for its padding alone,
// as both counts become 0.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilDivide(count, constraintCount_);
            break;
        case Constraint::Flexible:
            minColumns = std::min(1, count);
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            break;
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    // The -1 states no opinion on flexible size.
    SetLayoutInputForAxis(padding + Span(minColumns, cellSize_.x, spacing_.x), padding + Span(preferredColumns, cellSize_.x, spacing_.x),
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int rows = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            rows = CeilDivide(count, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            break;
        case Constraint::Flexible: {
            // Wrapping depends on the real width, not on the preferred column count: 7 children in
            // a width that holds 2 columns need 4 rows.
            const int columns =
                CellsThatFit(GetRectTransform().Size().x, static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x);
            rows = CeilDivide(count, columns);
            break;
        }
    }
    const float height = static_cast<float>(Padding().Vertical()) + Span(rows, cellSize_.y, spacing_.y);
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = RectChildren();
    if (axis == 0) {
        // Only the sizes: the places may depend on the height, which the vertical pass knows.
        for (RectTransform* child : children) SetChildAlongAxis(*child, 0, 0.0f, cellSize_.x);
        return;
    }
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const glm::vec2 size = GetRectTransform().Size();

    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // The other count stays 1 when one line holds all the children.
        if (count > cellCountX) cellCountY = CeilDivide(count, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = CeilDivide(count, cellCountY);
    } else {
        cellCountX = CellsThatFit(size.x, static_cast<float>(Padding().Horizontal()), cellSize_.x, spacing_.x);
        cellCountY = CellsThatFit(size.y, static_cast<float>(Padding().Vertical()), cellSize_.y, spacing_.y);
    }

    // Relies on the order of the Corner values: the remainder tells right from left and the
    // quotient lower from upper, so LowerRight (3) gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 0;
    int actualCellCountX = 0;
    int actualCellCountY = 0;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Trims the block to the cells in use, so that alignment works on what is filled: with
        // room for 5 by 5 cells, 3 children on a horizontal start axis make a block of 3 by 1. It
        // also brings an INT_MAX count down to size before Span multiplies it.
        actualCellCountX = std::clamp(cellCountX, 1, count);
        actualCellCountY = std::clamp(cellCountY, 1, CeilDivide(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, count);
        actualCellCountX = std::clamp(cellCountX, 1, CeilDivide(count, cellsPerMainAxis));
    }

    const glm::vec2 start(GetStartOffset(0, Span(actualCellCountX, cellSize_.x, spacing_.x)),
                          GetStartOffset(1, Span(actualCellCountY, cellSize_.y, spacing_.y)));
    for (int i = 0; i < count; ++i) {
        int column = startAxis_ == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int row = startAxis_ == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirrors within the trimmed block. With 3 columns filled from the right, child 3 has
        // column 0 and row 1, and lands in column 2.
        if (cornerX == 1) column = actualCellCountX - 1 - column;
        if (cornerY == 1) row = actualCellCountY - 1 - row;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(column), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_.y);
    }
}

}  // namespace platform
