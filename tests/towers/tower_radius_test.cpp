// The tower's radius ring as the renderer sees it: a closed ring of points on the ground through its line
// renderer, growing in past its radius and settling, fading out on close, on real time even while paused.
#include "towers/tower_radius.h"

#include "core/info_palette.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TowerRadiusTest : public testing::Test {
protected:
    void SetUp() override {
        engine.GetTime().fixedStep = 1.0f / 50.0f;
        engine.GetTime().maximumDeltaTime = 1.0f / 50.0f;
        // As a tower makes it: the ring's object starts hidden.
        ring = &engine.ProjectScene().CreateGameObject("Radius", nullptr, false).AddComponent<TowerRadius>();
    }

    // The farthest point of the drawn ring from its centre.
    float DrawnRadius() const {
        float largest = 0.0f;
        for (const Vector3 point : ring->Line()->Positions()) {
            largest = std::max(largest, point.XY().Magnitude());
        }
        return largest;
    }

    Engine engine;
    TowerRadius* ring = nullptr;
};

TEST_F(TowerRadiusTest, ShowingDrawsAClosedGroundRingThatOvershootsAndSettlesOnItsRadius) {
    ring->Set(5.0f, true);
    const LineRenderer* line = ring->Line();
    ASSERT_NE(line, nullptr) << "a ring shown before its object woke still draws";
    EXPECT_EQ(line->PositionCount(), 100);
    EXPECT_TRUE(line->Loop());
    EXPECT_FALSE(line->UseWorldSpace()) << "the points go through the field's projection";
    EXPECT_EQ(line->SortingLayer(), FieldLayers::GroundMarks);
    EXPECT_TRUE(ring->GetGameObject().ActiveSelf());

    float largest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) { // 0.3 s: past the growth and the settling
        engine.Step();
        largest = std::max(largest, DrawnRadius());
    }
    EXPECT_NEAR(largest, 4.5f * 1.15f, 0.05f) << "the overshoot";
    EXPECT_NEAR(DrawnRadius(), 4.5f, 1e-3f);
    EXPECT_FLOAT_EQ(line->StartColor().a, InfoPalette::Current().FireRange.a);
}

TEST_F(TowerRadiusTest, ClosingFadesTheLineAndHidesTheRingEvenWhilePaused) {
    ring->Set(3.0f, true);
    engine.RunFrames(15);
    engine.GetTime().timeScale = 0.0f;
    ring->Close();
    engine.RunFrames(4);
    const float fading = ring->Line()->StartColor().a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, InfoPalette::Current().FireRange.a);
    engine.RunFrames(8);
    EXPECT_FALSE(ring->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(ring->Line()->StartColor().a, 0.0f);
}

TEST_F(TowerRadiusTest, ShowingAgainMidCloseGrowsBackFromWhereTheFadeWas) {
    ring->Set(3.0f, true);
    engine.RunFrames(15);
    ring->Close();
    engine.RunFrames(3);
    const float faded = ring->Line()->StartColor().a;
    ring->Show();
    engine.Step();
    EXPECT_GE(ring->Line()->StartColor().a, faded) << "no flash to clear between the two";
    engine.RunFrames(15);
    EXPECT_TRUE(ring->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(ring->Line()->StartColor().a, InfoPalette::Current().FireRange.a);
    EXPECT_NEAR(DrawnRadius(), 2.5f, 1e-3f);
}

} // namespace
