// Children in a grid of equal cells, filled row by row (or column by column) from a start corner, with a
// flexible or fixed count of columns or rows.
#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/ui/layout_group.h"

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

// Which way cells fill first: along a row, or down a column.
enum class GridAxis { Horizontal, Vertical };

enum class GridConstraint {
    // As many cells along the start axis as fit in the group.
    Flexible,
    FixedColumnCount,
    FixedRowCount,
};

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { Set(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { Set(_spacing, spacing); }
    GridCorner StartCorner() const { return _startCorner; }
    void SetStartCorner(GridCorner corner) { Set(_startCorner, corner); }
    GridAxis StartAxis() const { return _startAxis; }
    void SetStartAxis(GridAxis axis) { Set(_startAxis, axis); }
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint constraint) { Set(_constraint, constraint); }
    int ConstraintCount() const { return _constraintCount; }
    // Throws std::invalid_argument below 1.
    void SetConstraintCount(int count);

protected:
    void Arrange(const Rect& rect, std::span<RectTransform* const> children) override;

private:
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    GridCorner _startCorner = GridCorner::UpperLeft;
    GridAxis _startAxis = GridAxis::Horizontal;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};
