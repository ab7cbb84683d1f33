// Line widths and colours along the line, and local points through the field's projection.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

namespace {

// Samples a line's width and colour at a fraction t of its length, and reads its points back as
// world positions. The line sits on an object whose transform matters only once world space is
// switched off. Stored points then pass through that transform.
class LineRendererTest : public testing::Test {
protected:
    Engine engine;
    GameObject& object = engine.ProjectScene().CreateGameObject("Ring");
    LineRenderer& line = object.AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, WidthRunsFromStartToEndTimesTheMultiplier) {
    line.SetStartWidth(0.2f);
    line.SetEndWidth(0.6f);
    line.SetWidthMultiplier(2.0f);
    struct Case {
        float t;
        float width;
    };
    // Width is blended first and then multiplied: at 0.5 it is 0.4 * 2 = 0.8. Values of t outside
    // 0 to 1 are held to the nearest end.
    for (const Case c :
         {Case{0.0f, 0.4f}, Case{0.5f, 0.8f}, Case{1.0f, 1.2f}, Case{-1.0f, 0.4f}, Case{2.0f, 1.2f}}) {
        EXPECT_NEAR(line.WidthAt(c.t), c.width, 1e-6f) << "t = " << c.t;
    }
}

TEST_F(LineRendererTest, ColourRunsFromStartToEnd) {
    line.SetStartColor({1.0f, 0.0f, 0.0f, 1.0f});
    line.SetEndColor({0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(line.ColorAt(0.5f), (Color{0.5f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(line.ColorAt(3.0f), (Color{0.0f, 0.0f, 1.0f, 0.0f}));
}

TEST_F(LineRendererTest, LocalPointsGoThroughTheProjection) {
    object.GetTransform().SetLocalProjection({1.0f, 0.5f, -1.0f, 0.5f, 0.0f, 0.0f});
    line.SetPositions({{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
    // Points count as world positions by default, so the projection leaves them alone.
    EXPECT_EQ(line.WorldPositions()[1], (Vector3{0.0f, 1.0f, 0.0f}));
    line.SetUseWorldSpace(false);
    const auto world = line.WorldPositions();
    // The projection takes (x, y) to (x - y, (x + y) / 2), so (1, 0) becomes (1, 0.5) and (0, 1)
    // becomes (-1, 0.5).
    EXPECT_FLOAT_EQ(world[0].x, 1.0f);
    EXPECT_FLOAT_EQ(world[0].y, 0.5f);
    EXPECT_FLOAT_EQ(world[1].x, -1.0f);
    EXPECT_FLOAT_EQ(world[1].y, 0.5f);
}

TEST_F(LineRendererTest, PositionIndexOutOfRangeThrows) {
    line.SetPositions({{0.0f, 0.0f, 0.0f}});
    line.SetPosition(0, {2.0f, 0.0f, 0.0f});
    EXPECT_EQ(line.GetPosition(0).x, 2.0f);
    // SetPosition replaces an existing point and does not grow the line, so with one point only
    // index 0 is valid.
    EXPECT_THROW(line.SetPosition(1, {}), std::out_of_range);
    EXPECT_THROW(line.GetPosition(-1), std::out_of_range);
}

} // namespace
