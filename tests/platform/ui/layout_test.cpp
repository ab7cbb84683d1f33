// Layout groups placing their children: rows, columns, grids, alignment, and when they are applied.
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_test_scene.h"

#include <vector>

namespace {

// Each test puts one group on a panel that spans x 100 to 500 and y 100 to 400. Screen y grows
// upwards, so the first item of a column or grid that starts at the top is placed down from 400.
class Layouts : public UiTestScene {
protected:
    // A 400x300 panel at (100, 100) on the screen.
    template <class Group> Group& MakeGroup() {
        GameObject& panel = MakeRect(canvas, "Panel", {100, 100, 400, 300}).GetGameObject();
        return panel.AddComponent<Group>();
    }
    // The pointers come back in creation order, which is also the sibling order the groups lay out
    // by. Taking a Component lets the same helper serve every kind of group.
    std::vector<RectTransform*> AddChildren(Component& group, int count, Vector2 size) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            RectTransform& child =
                MakeRect(group.GetGameObject(), "Child" + std::to_string(i), {0, 0, size.x, size.y});
            // The tests compare screen rectangles and not anchored positions, so a group has to
            // allow for the pivot when it places a child.
            child.SetPivot({0.5f, 0.5f});
            children.push_back(&child);
        }
        return children;
    }

    // Made while the fixture is constructed, so it is ready before a test calls MakeGroup.
    GameObject& canvas = MakeCanvas("Canvas").GetGameObject();
};

// Padding is given as left, right, top, bottom. The widths add up to 50 + 5 + 100 + 5 + 50 = 210,
// so the row starts at 295 - 105 = 190, and the next children at 190 + 55 = 245 and 245 + 105 =
// 350. Each child is centred on y = 255 by its own height: 235 for 40 tall, 215 for 80.
TEST_F(Layouts, RowWithPaddingSpacingAndCentredChildren) {
    HorizontalLayoutGroup& row = MakeGroup<HorizontalLayoutGroup>();
    row.SetPadding({10, 20, 30, 40});
    row.SetSpacing(5);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    std::vector<RectTransform*> children = AddChildren(row, 3, {50, 40});
    children[1]->SetSizeDelta({100, 80});
    // Applies the layout at once, so this test needs no engine step.
    row.Rebuild();
    // Inner area: x 110..480, y 140..370; the row is 210 wide, centred at x 295, y 255.
    ExpectRect(children[0]->ScreenRect(), {190, 235, 50, 40}, "first");
    ExpectRect(children[1]->ScreenRect(), {245, 215, 100, 80}, "second, taller");
    ExpectRect(children[2]->ScreenRect(), {350, 235, 50, 40}, "third");
}

// The children ask for 50 by 50, but a group that controls and expands both axes overrides that.
// Each gets about 93.33 of height, so their lower edges lie near 306.67, 203.33 and 100.
TEST_F(Layouts, ColumnSharesItsHeightWhenControllingAndExpanding) {
    VerticalLayoutGroup& column = MakeGroup<VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    std::vector<RectTransform*> children = AddChildren(column, 3, {50, 50});
    column.Rebuild();
    // (300 - 2 * 10) / 3 tall each, full width, top to bottom.
    const float h = 280.0f / 3.0f;
    ExpectRect(children[0]->ScreenRect(), {100, 400 - h, 400, h}, "top");
    ExpectRect(children[1]->ScreenRect(), {100, 400 - 2 * h - 10, 400, h}, "middle");
    ExpectRect(children[2]->ScreenRect(), {100, 100, 400, h}, "bottom");
}

// Cells are 80 by 60 whatever size the child had, and with spacing they repeat every 90 across and
// 80 down, from (105, 395) inside the padding. Cell 4 is in column 1, row 1: left 195, top 315,
// lower edge 255. The seventh child starts a third row alone.
TEST_F(Layouts, GridFillsRowsWithAColumnConstraint) {
    GridLayoutGroup& grid = MakeGroup<GridLayoutGroup>();
    grid.SetCellSize({80, 60});
    grid.SetSpacing({10, 20});
    grid.SetConstraint(GridConstraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    grid.SetPadding({5, 0, 5, 0});
    std::vector<RectTransform*> children = AddChildren(grid, 7, {10, 10});
    grid.Rebuild();
    for (int i = 0; i < 7; ++i) {
        const float left = 105.0f + 90.0f * static_cast<float>(i % 3);
        const float top = 395.0f - 80.0f * static_cast<float>(i / 3);
        ExpectRect(children[static_cast<std::size_t>(i)]->ScreenRect(), {left, top - 60, 80, 60},
                   "cell " + std::to_string(i));
    }
    EXPECT_THROW(grid.SetConstraintCount(0), std::invalid_argument);
}

// With no constraint set, the height decides the rows: 300 / 100 = 3. Four children then need two
// columns, and that 200-wide block sits at the panel's left edge, so the right column starts at x
// = 200 and not at 400.
TEST_F(Layouts, GridStartCornerAxisAndFlexibleCount) {
    GridLayoutGroup& grid = MakeGroup<GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetStartCorner(GridCorner::LowerRight);
    grid.SetStartAxis(GridAxis::Vertical);
    std::vector<RectTransform*> children = AddChildren(grid, 4, {10, 10});
    grid.Rebuild();
    // Three rows fit in 300; filled down each column from the bottom-right: 0,1,2 in the right column.
    ExpectRect(children[0]->ScreenRect(), {200, 100, 100, 100}, "first");
    ExpectRect(children[2]->ScreenRect(), {200, 300, 100, 100}, "third");
    ExpectRect(children[3]->ScreenRect(), {100, 100, 100, 100}, "fourth, next column");
}

// Records where its object was when its late update ran.
class PositionProbe : public Component {
public:
    // Overwritten on every late update, so it shows the latest step only.
    Rect seen;

protected:
    // If the layout were applied after late updates, this would hold the position from before the
    // change.
    void LateUpdate() override { seen = GetComponent<RectTransform>()->ScreenRect(); }
};

// No test line calls Rebuild here; the step itself must notice each change. The probe sits on the
// second child, which starts at 100 + 50 = 150, with its lower edge at 400 - 50 = 350.
TEST_F(Layouts, AppliedInTheFrameBeforeLateUpdateWhenChildrenChange) {
    HorizontalLayoutGroup& row = MakeGroup<HorizontalLayoutGroup>();
    std::vector<RectTransform*> children = AddChildren(row, 2, {50, 50});
    PositionProbe& probe = children[1]->GetGameObject().AddComponent<PositionProbe>();
    engine.Step();
    ExpectRect(probe.seen, {150, 350, 50, 50}, "second after first");

    // An inactive child takes no room in the row, so the second one moves to the panel's left
    // edge.
    children[0]->GetGameObject().SetActive(false);
    engine.Step();
    ExpectRect(probe.seen, {100, 350, 50, 50}, "moves up when the first is hidden");

    RectTransform& added = MakeRect(row.GetGameObject(), "Added", {0, 0, 30, 30});
    // Sibling order decides the place. As a last child the new one would go after the probe and
    // leave it at 100; as the first, 30 wide, it pushes the probe to 130.
    added.GetTransform().SetAsFirstSibling();
    engine.Step();
    ExpectRect(probe.seen, {130, 350, 50, 50}, "a new first child pushes it along");
    ExpectRect(added.ScreenRect(), {100, 370, 30, 30}, "the new one");
}

// The row is only 10 wide until the column stretches it to 400, so the outer group has to be
// applied before the inner one, and within one step. The cells then end at the right edge: 500 -
// 50 = 450 for the last. The row keeps its height of 100, because the column controls width only.
TEST_F(Layouts, NestedGroupsArrangeInsideWhatTheirParentGave) {
    VerticalLayoutGroup& column = MakeGroup<VerticalLayoutGroup>();
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    RectTransform& rowRect = MakeRect(column.GetGameObject(), "Row", {0, 0, 10, 100});
    HorizontalLayoutGroup& row = rowRect.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetChildAlignment(TextAnchor::UpperRight);
    std::vector<RectTransform*> cells = AddChildren(row, 2, {50, 50});
    engine.Step();
    ExpectRect(rowRect.ScreenRect(), {100, 300, 400, 100}, "row stretched by the column");
    ExpectRect(cells[1]->ScreenRect(), {450, 350, 50, 50}, "right-aligned in the stretched row");
}

} // namespace
