// Facing sectors, the frame animation in scaled time, and the reset of isometric units.
#include "battle/isometric_unit.h"
#include "battle/units_container.h"
#include "tests/support/battle_fixture.h"

#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/time.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

namespace {

// Opens the protected side of IsometricUnit so that the tests can play the part of a derived unit:
// prepare the graphics, turn it, start a run and advance the animation by hand. MakeUnit builds a
// unit from a template with a grid of named sprites, and the tests then step the engine clock and
// call UpdateViewAnimation after each step. The sprite id, such as s1f8 for sector 1 and frame 8,
// shows which sector and frame were chosen.
class TestUnit : public IsometricUnit {
public:
    using IsometricUnit::InitGraphic;
    using IsometricUnit::ResetValues;
    using IsometricUnit::SetAngle;
    using IsometricUnit::ShowAnimation;
    using IsometricUnit::UpdateViewAnimation;
    void SetReverse(bool reverse) { _isReverseAnimation = reverse; }
    void SetTimeScale(float scale) { _animationTimeScale = scale; }
};

class IsometricUnitTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Begin();
    }

    // The views must be set while the template builds the object, because InitGraphic throws when
    // there are none.
    TestUnit& MakeUnit(int sectors, int frames, int fps) {
        Template templ{"Unit", HashCode("Unit"), [sectors, frames, fps](GameObject& root) {
                           TestUnit& unit = root.AddComponent<TestUnit>();
                           unit.SetViews(MakeViews(sectors, frames));
                           unit.SetFpsAnimation(fps);
                       }};
        TestUnit& unit = *Instantiator(BattleContainer()).Instantiate(templ).GetComponent<TestUnit>();
        unit.InitGraphic();
        return unit;
    }
};

TEST_F(IsometricUnitTest, FacingSnapsToTheNearestOfEightSectors) {
    TestUnit& unit = MakeUnit(8, 1, 30);
    // Eight sectors are 45 degrees wide and centred on multiples of 45, so the first border lies
    // at 22.5. 338 / 45 is 7.51, which rounds to 8 and wraps to sector 0; -23 counts as 337 and
    // lands in sector 7.
    const std::pair<float, int> cases[] = {{0.0f, 0},   {22.0f, 0},  {23.0f, 1},  {90.0f, 2},
                                           {337.0f, 7}, {338.0f, 0}, {360.0f, 0}, {-23.0f, 7}};
    for (const auto& [angle, sector] : cases) {
        unit.SetAngle(angle);
        EXPECT_EQ(unit.GetViewId(), sector) << "facing " << angle;
        EXPECT_EQ(unit.CurrentSprite().Id(), fmt::format("s{}f0", sector)) << "facing " << angle;
        // The unit keeps the angle exactly as given, even a negative one; only the view is
        // snapped.
        EXPECT_EQ(unit.Angle(), angle);
    }
    unit.SetAngle(100.0f);
    // 100 / 45 rounds to sector 2, and 2 * 45 is the 90 that is drawn.
    EXPECT_FLOAT_EQ(unit.AngleView(), 90.0f);
}

// 32 frames a second and 64 steps a second keep the timer exact: a run of 10 frames ends when the timer
// reaches 9.5 frame times, where 9.5 rounds to 10.
TEST_F(IsometricUnitTest, OneShotRunPlaysEveryFrameOnceThenRestsOnTheFirst) {
    SetFrameTime(1.0f / 64.0f);
    TestUnit& unit = MakeUnit(8, 10, 32);
    // Without ShowAnimation there is no run to advance, and a non-looping update leaves the first
    // frame in place.
    unit.UpdateViewAnimation(false);
    EXPECT_EQ(unit.ViewIdAnimation(), 0);
    unit.ShowAnimation();
    std::vector<int> frames;
    // Each step adds half a frame time, so step 19 reaches 9.5, rounds past the last frame, 9, and
    // ends the run.
    for (int step = 1; step <= 19; ++step) {
        engine.Step();
        unit.UpdateViewAnimation(false);
        frames.push_back(unit.ViewIdAnimation());
    }
    // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2 ...
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8, 8, 8, 9, 0}));
    EXPECT_FALSE(unit.IsAnimationPlay());
    // Time goes on after the end, but the finished run must not start again by itself.
    engine.Step();
    unit.UpdateViewAnimation(false);
    EXPECT_EQ(unit.ViewIdAnimation(), 0);
}

TEST_F(IsometricUnitTest, ReversedRunCountsDownAndRestsOnTheLastFrame) {
    SetFrameTime(1.0f / 32.0f);
    TestUnit& unit = MakeUnit(4, 10, 32);
    unit.SetReverse(true);
    // With four sectors each is 90 degrees wide, so this selects sector 1 and the sprite names
    // start with s1.
    unit.SetAngle(90.0f);
    unit.ShowAnimation();
    engine.Step();
    unit.UpdateViewAnimation(false);
    // One step is one whole frame time here, and a reversed run shows 9 - 1 = 8.
    EXPECT_EQ(unit.ViewIdAnimation(), 8);
    EXPECT_EQ(unit.CurrentSprite().Id(), "s1f8");
    // Nine more steps make ten frame times, the length of the run. It then rests on frame 9, where
    // a reversed run begins.
    for (int step = 0; step < 9; ++step) {
        engine.Step();
        unit.UpdateViewAnimation(false);
    }
    EXPECT_FALSE(unit.IsAnimationPlay());
    EXPECT_EQ(unit.ViewIdAnimation(), 9);
}

TEST_F(IsometricUnitTest, LoopingFollowsTheTimeScaleAndStopsWhenPaused) {
    SetFrameTime(1.0f / 32.0f);
    TestUnit& unit = MakeUnit(8, 10, 32);
    unit.SetTimeScale(2.0f);
    engine.Step();
    // Looping needs no ShowAnimation. At double speed one step is worth two frames, hence frame 2.
    unit.UpdateViewAnimation(true);
    EXPECT_EQ(unit.ViewIdAnimation(), 2);
    for (int step = 0; step < 4; ++step) {
        engine.Step();
        unit.UpdateViewAnimation(true);
    }
    EXPECT_EQ(unit.ViewIdAnimation(), 0); // 10 frame times: past the last frame, so the loop starts again
    // With the game's time scale at zero the step adds nothing, so the frame must not move on to
    // 2.
    Time::SetTimeScale(0.0f);
    engine.Step();
    unit.UpdateViewAnimation(true);
    EXPECT_EQ(unit.ViewIdAnimation(), 0);
}

TEST_F(IsometricUnitTest, ResetValuesFacesZeroOnTheFirstFrameAtNormalSpeed) {
    SetFrameTime(1.0f / 32.0f);
    TestUnit& unit = MakeUnit(8, 10, 32);
    // Angle, speed and run are all moved away from their defaults first; otherwise the checks
    // after the reset would pass even if it did nothing.
    unit.SetAngle(200.0f);
    unit.SetTimeScale(0.5f);
    unit.ShowAnimation();
    engine.RunFrames(4);
    unit.UpdateViewAnimation(false);
    unit.ResetValues();
    EXPECT_EQ(unit.Angle(), 0.0f);
    EXPECT_EQ(unit.ViewIdAnimation(), 0);
    EXPECT_EQ(unit.CurrentSprite().Id(), "s0f0");
    EXPECT_FALSE(unit.IsAnimationPlay());
    EXPECT_EQ(unit.AnimationTimeScale(), 1.0f);
}

TEST_F(IsometricUnitTest, UnitPositionIsSeenFromTheUnitsContainer) {
    TestUnit& unit = MakeUnit(8, 1, 30);
    units->GetTransform().SetLocalPosition({10.0f, 5.0f, 0.0f});
    unit.GetTransform().SetPosition({12.0f, 8.0f, 0.0f});
    // The container's own place is subtracted: (12, 8) - (10, 5) = (2, 3).
    EXPECT_EQ(unit.UnitPosition(), Vector3(2.0f, 3.0f, 0.0f));
}

TEST_F(IsometricUnitTest, ATemplateWithoutViewsIsRefusedByName) {
    Template templ{"Bare", HashCode("Bare"), [](GameObject& root) { root.AddComponent<TestUnit>(); }};
    TestUnit& unit = *Instantiator(BattleContainer()).Instantiate(templ).GetComponent<TestUnit>();
    try {
        unit.InitGraphic();
        FAIL() << "a unit without views was prepared";
    } catch (const std::invalid_argument& e) {
        // The message must carry the template's name, so that the unit lacking views can be found.
        EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos);
    }
}

} // namespace
