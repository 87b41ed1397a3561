#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Arranges the children in a grid of equal cells of cellSize with spacing between them. Cells fill
// along the start axis first, beginning at the start corner; the constraint fixes the column or the
// row count (otherwise as many cells fit along the start axis as the rectangle allows). The block
// of cells is placed inside the padding by the child alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis);
    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing);
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint);
    int ConstraintCount() const { return constraintCount_; }
    // At least 1; a smaller count is refused with an error line.
    void SetConstraintCount(int count);

    // Preferred width: padding plus the columns the constraint asks for (Flexible: ceil(sqrt(n)));
    // minimum width: the same with one column for Flexible.
    void CalculateLayoutInputHorizontal() override;
    // Minimum and preferred height: padding plus the rows needed (Flexible: for as many columns as
    // the current width holds).
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // Sets the children's sizes and places along one axis.
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace platform
