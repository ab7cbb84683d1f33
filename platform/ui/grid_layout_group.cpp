// Grid placement.
#include "platform/ui/grid_layout_group.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Places children in equal cells. Arrange settles the column and row counts from the constraint,
// aligns the whole block inside the padding, then turns each child's index into a cell counted
// from the start corner. The count must stay 1 or more because Arrange divides by it.
void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1) {
        throw std::invalid_argument("GridLayoutGroup::SetConstraintCount on \"" + GetGameObject().Name() +
                                    "\": the count must be 1 or more, got " + std::to_string(count));
    }
    Set(_constraintCount, count);
}

void GridLayoutGroup::Arrange(const Rect& rect, std::span<RectTransform* const> children) {
    if (children.empty()) {
        return;
    }
    const int count = static_cast<int>(children.size());
    const RectOffset& padding = Padding();
    const Vector2 inner(rect.width - static_cast<float>(padding.Left + padding.Right),
                        rect.height - static_cast<float>(padding.Top + padding.Bottom));
    const Vector2 pitch = _cellSize + _spacing;
    auto fitting = [](float length, float spacing, float step) {
        // One spacing is added to the length because the last cell has none after it: 320 long
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps an exact fit
        // from rounding down to 2. A step of 0 or less gives one cell, as does a length too short
        // for any.
        return step > 0.0f ? std::max(1, Mathf::FloorToInt((length + spacing + 0.001f) / step)) : 1;
    };
    // Rounds up so a part-filled line counts: 7 children in 3 columns need 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };

    int columns = 1;
    int rows = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = ceilDiv(count, columns);
    } else if (_constraint == GridConstraint::FixedRowCount) {
        rows = _constraintCount;
        columns = ceilDiv(count, rows);
    } else if (_startAxis == GridAxis::Horizontal) {
        columns = fitting(inner.x, _spacing.x, pitch.x);
        rows = ceilDiv(count, columns);
    } else {
        rows = fitting(inner.y, _spacing.y, pitch.y);
        columns = ceilDiv(count, rows);
    }
    // A part-filled first line is as long as its cells, which matters for centring.
    if (_startAxis == GridAxis::Horizontal) {
        columns = std::min(columns, count);
    } else {
        rows = std::min(rows, count);
    }

    // Each cell brings a spacing, so the last one is taken off: 3 * 110 - 10 = 320.
    const Vector2 block(static_cast<float>(columns) * pitch.x - _spacing.x,
                        static_cast<float>(rows) * pitch.y - _spacing.y);
    const Vector2 fraction = TextAnchorFraction(ChildAlignment());
    const float startLeft = static_cast<float>(padding.Left) + (inner.x - block.x) * fraction.x;
    // The fraction's y counts from the bottom while placement counts from the top, hence the flip.
    // A block larger than the inner area makes the free space negative, and a centred one then
    // sticks out equally on both sides.
    const float startTop = static_cast<float>(padding.Top) + (inner.y - block.y) * (1.0f - fraction.y);
    const bool fromRight = _startCorner == GridCorner::UpperRight || _startCorner == GridCorner::LowerRight;
    const bool fromBottom = _startCorner == GridCorner::LowerLeft || _startCorner == GridCorner::LowerRight;

    for (int i = 0; i < count; ++i) {
        // With 3 columns filled row by row, child 4 lands in column 1, row 1. Neither divisor can
        // be 0 here, as there is at least one child.
        int column = _startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int row = _startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        if (fromRight) {
            // Mirrors the column within the block, so column 0 of 3 becomes 2 and a part-filled
            // row stays against the right side.
            column = columns - 1 - column;
        }
        if (fromBottom) {
            row = rows - 1 - row;
        }
        PlaceChild(*children[static_cast<std::size_t>(i)], startLeft + static_cast<float>(column) * pitch.x,
                   startTop + static_cast<float>(row) * pitch.y, _cellSize);
    }
}
