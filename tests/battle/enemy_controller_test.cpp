// Enemies: the walk in a side lane, hits through armour, burning, slowing, armour weakening, teleport,
// death and the end of the road.
#include "battle/enemy_controller.h"
#include "battle/explosion_controller.h"
#include "battle/hp_bar_controller.h"
#include "battle/road_controller.h"
#include "battle/trail_controller.h"
#include "battle/units_container.h"
#include "tests/support/battle_fixture.h"

#include "platform/engine/game_object.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Puts enemies on small hand-made roads, steps the engine in quarter-second frames and compares
// position, hit points and effects with figures worked out beforehand. The set-up order is fixed:
// BuildRoads, then Begin, then Spawn with a kind from AddKind. An enemy that dies or reaches the
// end goes back to a pool in units and is handed out again by a later Spawn, so several tests
// check that nothing of its last life remains. References to enemies and trails stay usable after
// their end for the same reason.
bool Contains(const std::vector<EnemyController*>& list, const EnemyController& enemy) {
    return std::find(list.begin(), list.end(), &enemy) != list.end();
}

// A quarter-second frame keeps the arithmetic of these tests exact.
class EnemyTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetFrameTime(0.25f);
    }

    // The second argument has to match the lives given to Spawn, or the loss comes out wrong.
    float HpLost(const EnemyController& enemy, float lives = 100.0f) const {
        return lives - enemy.Info()->Hp();
    }
    // The field position alone, without the depth that the transform also carries.
    Vector2 Position(const EnemyController& enemy) const { return enemy.Transform().LocalPosition().XY(); }
};

TEST_F(EnemyTest, WalksItsLaneThroughEveryCornerAndLeavesAtTheEnd) {
    // The road runs 10 units right, 10 up and 10 back left, so the enemy turns left twice by 90
    // degrees.
    BuildRoads({{{{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 2.0f));
    // Lives and the wave count are taken before the walk, to show below that one escape changes
    // each by exactly one.
    const int lives = battle->Lives();
    const int leftInWave = battle->CurrentWaveEnemiesCount();
    // The offset carries a sign: a positive one lies to the left of the walking direction, a
    // negative one to the right.
    const float r = enemy.RoadOffsetCurrent();
    ASSERT_GT(std::abs(r), 0.01f) << "pick a seed whose first lane is not the middle one";

    // Each segment's lane lies at distance r to the left of the walking direction; corners are where the
    // lanes of two segments meet.
    EXPECT_EQ(Position(enemy), Vector2(0.0f, r));
    EXPECT_EQ(enemy.Angle(), 0.0f);
    // The bar hangs one unit above the enemy on the y axis.
    EXPECT_EQ(enemy.Info()->GetTransform().LocalPosition(), Vector3(0.0f, r + 1.0f, 0.0f));
    // The loop ends on the step that turns the corner. Until then y must stay at r, so the enemy
    // may not drift towards the middle of the road.
    while (enemy.NextCheckpointId() == 1) {
        engine.Step();
        EXPECT_FLOAT_EQ(Position(enemy).y, r);
    }
    EXPECT_EQ(enemy.Angle(), 90.0f);
    EXPECT_EQ(enemy.GetViewId(), 2);
    // Going up, left is towards smaller x, so the lane is at 10 - r: with r = 0.3 it would be 9.7.
    EXPECT_NEAR(Position(enemy).x, 10.0f - r, 1e-5f);
    while (enemy.NextCheckpointId() == 2) {
        engine.Step();
        EXPECT_NEAR(Position(enemy).x, 10.0f - r, 1e-5f);
    }
    EXPECT_EQ(enemy.Angle(), 180.0f);
    // Going left, the left-hand side is down, so the lane is at y = 10 - r.
    EXPECT_NEAR(Position(enemy).y, 10.0f - r, 1e-5f);
    // The bar stays above the enemy after two turns, so its offset does not rotate with the
    // walking direction.
    const Vector2 barOffset = enemy.Info()->GetTransform().LocalPosition().XY() - Position(enemy);
    EXPECT_NEAR(barOffset.y, 1.0f, 1e-5f);
    while (enemy.IsAlive()) {
        engine.Step();
        // The road is 30 units long at speed 2, about 60 frames, so 200 is a wide limit that stops
        // an endless loop.
        ASSERT_LT(engine.GetTime().frameCount, 200) << "the enemy never reached the end of its road";
        // The step may have been the last one, and the position is then no longer that of a
        // walking enemy.
        if (enemy.IsAlive()) {
            EXPECT_NEAR(Position(enemy).y, 10.0f - r, 1e-5f);
        }
    }
    // The walk ends at -r, not at 0: the lane stops short of the last point or runs past it,
    // depending on the sign of r.
    EXPECT_NEAR(Position(enemy).x, -r, 1e-5f);
    EXPECT_EQ(battle->Lives(), lives - 1);
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), leftInWave - 1);

    // Gone for good: back in its pool, its bar hidden, the road-end effect playing; late hits do nothing.
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Contains(units->EnemiesGroundBallisticDisable, enemy));
    EXPECT_FALSE(Contains(units->EnemiesGroundBallisticActive, enemy));
    EXPECT_TRUE(units->EnemiesInfoActive.empty());
    EXPECT_EQ(ActiveEffects("EndVfx"), 1);
    // A hit on an enemy that is gone returns false and must neither play the death effect nor
    // touch lives and count again.
    EXPECT_FALSE(enemy.TakeDamage(1000.0f, DamageType::Universal));
    EXPECT_EQ(ActiveEffects("Boom"), 0);
    EXPECT_EQ(battle->Lives(), lives - 1);
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), leftInWave - 1);
}

TEST_F(EnemyTest, OnASingleSegmentTheEnemyKeepsItsLaneWhateverItsLastLife) {
    // Road 0 has a corner and road 1 is a single segment. The enemy's first life on road 0 leaves
    // lane data behind that must not bend its path on road 1.
    BuildRoads({{{{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 2.0f}}}, {{{0.0f, 5.0f}, {20.0f, 5.0f}}}});
    Begin();
    const EnemyKind& kind = AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 2.0f);
    EnemyController& first = Spawn(kind);
    // Road 0 is 4 units at speed 2, so ten seconds are more than enough to finish it.
    engine.RunFrames(40);
    ASSERT_FALSE(first.IsAlive());
    EnemyController& enemy = Spawn(kind, 100.0f, 1);
    // The test proves something only if the pool hands out the same object again, hence the
    // assertion.
    ASSERT_EQ(&enemy, &first);
    const float y = Position(enemy).y;
    EXPECT_FLOAT_EQ(y, 5.0f + enemy.RoadOffsetCurrent());
    for (int i = 0; i < 10; ++i) {
        engine.Step();
        // Exact equality is meant: a lane parallel to the x axis must not change y at all.
        EXPECT_EQ(Position(enemy).y, y);
    }
}

TEST_F(EnemyTest, WalkAnimationLoopsWhileWalking) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("walker"));
    // The second step brings the run to 15 frame times, and the view shown is 0, not 5: the
    // animation restarts from its first frame and drops what is left over.
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        engine.Step();
        frames.push_back(enemy.ViewIdAnimation());
    }
    // 30 frames a second, a quarter second a step: 7.5 frame times (a hair less, 1/30 being a hair more in
    // single precision), then past the 10 frames, so the run wraps.
    const std::vector<int> forward{7, 0, 7, 0};
    // Played backwards, the view is 9 less the forward one: 9 - 7 = 2 and 9 - 0 = 9.
    const std::vector<int> backward{2, 9, 2, 9};
    // The direction belongs to the single enemy, so the enemy is asked which list applies.
    EXPECT_TRUE(frames == (enemy.IsReverseAnimation() ? backward : forward));
}

// Armour is a percentage taken off the hit: 30 lets 7 of 10 through. A universal hit meets the
// weaker of the two armours, so 60 and 20 give 8. A type outside the named ones meets no armour
// and takes the full 10.
struct ArmorCase {
    float ballisticArmor, energyArmor;
    DamageType type;
    float expectedLoss;
};

TEST_F(EnemyTest, HitsGoThroughTheArmourOfTheirType) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    const ArmorCase cases[] = {
        {30.0f, 0.0f, DamageType::Ballistic, 7.0f},  {30.0f, 50.0f, DamageType::Universal, 7.0f},
        {30.0f, 50.0f, DamageType::Energy, 5.0f},    {0.0f, 50.0f, DamageType::Ballistic, 10.0f},
        {60.0f, 20.0f, DamageType::Universal, 8.0f}, {30.0f, 0.0f, static_cast<DamageType>(7), 10.0f},
    };
    // Each case gets a kind of its own, as the armour belongs to the kind. A hit of 10 cannot kill
    // any of these enemies, so TakeDamage returns true throughout.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ArmorCase& c = cases[i];
        EnemyController& enemy =
            Spawn(AddKind(fmt::format("armoured{}", i), EnemyType::Ground, c.ballisticArmor, c.energyArmor));
        EXPECT_TRUE(enemy.TakeDamage(10.0f, c.type));
        EXPECT_NEAR(HpLost(enemy), c.expectedLoss, 1e-4f) << "case " << i;
    }
}

TEST_F(EnemyTest, ExactlyZeroHitPointsKillAndTheDeathHappensOnce) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    // Ten lives, hit for 4 and then 6, end at exactly 0 with no rounding, which tests the border
    // itself.
    EnemyController& enemy = Spawn(AddKind("target"), 10.0f);
    const int money = battle->Money();
    const int leftInWave = battle->CurrentWaveEnemiesCount();
    EXPECT_TRUE(enemy.TakeDamage(4.0f, DamageType::Ballistic));
    EXPECT_EQ(battle->Money(), money);
    // The return value tells whether the enemy is still alive, so the deadly hit gives false.
    EXPECT_FALSE(enemy.TakeDamage(6.0f, DamageType::Ballistic));
    // The kill pays the kind's price into the battle money and counts the enemy off its wave.
    EXPECT_EQ(battle->Money(), money + 15);
    EXPECT_EQ(battleMoney.back(), money + 15);
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), leftInWave - 1);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    EXPECT_EQ(ActiveEffects("Boom"), 1);
    // A second deadly hit must not pay the price, play the effect or count the enemy off once
    // more.
    EXPECT_FALSE(enemy.TakeDamage(6.0f, DamageType::Ballistic));
    EXPECT_EQ(ActiveEffects("Boom"), 1);
    EXPECT_EQ(battle->Money(), money + 15);
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), leftInWave - 1);
    EXPECT_TRUE(Contains(units->EnemiesGroundBallisticDisable, enemy));
}

TEST_F(EnemyTest, ArmourWeakeningRunsOutAndDoesNotOutliveTheEnemy) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    const EnemyKind& kind = AddKind("armoured", EnemyType::Ground, 30.0f, 0.0f);
    EnemyController& enemy = Spawn(kind);
    enemy.TakeArmorDamage(20.0f, 2.0f, DamageType::Ballistic);
    // 30 armour less 20 leaves 10, so 0.9 of a ballistic hit gets through, up from 0.7. The energy
    // side is not touched.
    EXPECT_FLOAT_EQ(enemy.BallisticArmorCoef(), 0.9f);
    EXPECT_FLOAT_EQ(enemy.EnergyArmorCoef(), 1.0f);
    EXPECT_EQ(enemy.ArmorWeakeningCount(), 1.0f);
    // Green and blue drop while an effect runs, which tints the enemy red.
    EXPECT_FLOAT_EQ(enemy.EnemyColor().g, 0.8f);
    EXPECT_FLOAT_EQ(enemy.EnemyColor().b, 0.8f);
    // Seven frames are 1.75 s, so the effect still holds; the eighth reaches exactly 2 s and ends
    // it.
    engine.RunFrames(7);
    EXPECT_FLOAT_EQ(enemy.BallisticArmorCoef(), 0.9f);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(enemy.BallisticArmorCoef(), 0.7f);
    EXPECT_EQ(enemy.ArmorWeakeningCount(), 0.0f);
    EXPECT_EQ(enemy.EnemyColor(), Color(1.0f, 1.0f, 1.0f));

    // Both weakenings last far longer than the enemy, so they are still running when it dies and
    // would show up on the reused object if they were not cleared.
    enemy.TakeArmorDamage(20.0f, 10.0f, DamageType::Ballistic);
    enemy.TakeArmorDamage(50.0f, 10.0f, DamageType::Energy);
    EXPECT_FALSE(enemy.TakeDamage(1000.0f, DamageType::Ballistic));
    EnemyController& again = Spawn(kind);
    // The same object must come back, or the clean values below would say nothing about its reset.
    EXPECT_EQ(&again, &enemy);
    EXPECT_FLOAT_EQ(again.BallisticArmorCoef(), 0.7f);
    EXPECT_FLOAT_EQ(again.EnergyArmorCoef(), 1.0f);
    EXPECT_EQ(again.ArmorWeakeningCount(), 0.0f);
}

TEST_F(EnemyTest, ABurnDealsItsDamageOverItsTimeThroughTheArmourAndThenPutsTheFireOut) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("burning", EnemyType::Ground, 50.0f, 0.0f));
    // The damage is spread evenly over the time: 30 over 3 s and 10 over 1 s are both 10 a second,
    // before armour.
    enemy.TakePoisonDamage(30.0f, 3.0f, DamageType::Ballistic);
    enemy.TakePoisonDamage(10.0f, 1.0f, DamageType::Energy);
    EXPECT_EQ(enemy.BurningCount(), 2.0f);
    ASSERT_NE(enemy.CurrentFireEffect(), nullptr);
    // The reference is kept because the enemy drops its pointer when the fire goes out, while the
    // trail itself lives on in its container.
    const TrailController& fire = *enemy.CurrentFireEffect();
    // Two burns run at once, but they share one fire.
    EXPECT_EQ(units->TrailsActive.size(), 1u);
    engine.RunFrames(4);
    // Ballistic: 10 a second at 0.5; energy: 10 a second at 1, over one second.
    EXPECT_NEAR(HpLost(enemy), 5.0f * 1.0f + 10.0f, 1e-4f);
    EXPECT_EQ(enemy.BurningCount(), 1.0f);
    EXPECT_TRUE(fire.IsEmitting());
    engine.RunFrames(8);
    // The ballistic burn has given its whole 30 at half strength, 15, and the energy burn its 10,
    // which makes 25.
    EXPECT_NEAR(HpLost(enemy), 15.0f + 10.0f, 1e-4f);
    EXPECT_EQ(enemy.BurningCount(), 0.0f);
    EXPECT_EQ(enemy.CurrentFireEffect(), nullptr);
    EXPECT_FALSE(fire.IsEmitting());
    // Two more frames show that a burn stops at its total instead of running on.
    engine.RunFrames(2);
    EXPECT_NEAR(HpLost(enemy), 25.0f, 1e-4f);
    // The smoke outlives the fire by its particles' life, then the trail is back in its pool.
    engine.RunFrames(6);
    EXPECT_TRUE(units->TrailsActive.empty());
    EXPECT_EQ(units->TrailsDisable.size(), 1u);
}

TEST_F(EnemyTest, ABurnCanKillAndTheFireGoesOutWithTheEnemy) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("burning"), 5.0f);
    // 100 a second is 25 in the first frame, well over the 5 lives.
    enemy.TakePoisonDamage(100.0f, 1.0f, DamageType::Ballistic);
    // Taken before the frame runs, because the enemy has let go of its fire once it is dead.
    const TrailController& fire = *enemy.CurrentFireEffect();
    engine.RunFrames(1);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(ActiveEffects("Boom"), 1);
    EXPECT_FALSE(fire.IsEmitting());
    EXPECT_EQ(enemy.CurrentFireEffect(), nullptr);
}

TEST_F(EnemyTest, SlowDrainsEnergyOverOneSecondAndTheSpeedComesBack) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("slowed", EnemyType::Ground, 0.0f, 0.0f, 4.0f));
    enemy.TakeSlowDamage(10.0f);
    // The factor falls by 0.0625 a frame for the four frames of the draining second, then climbs
    // back by the same step and stops at 1.
    const float expected[] = {0.9375f, 0.875f, 0.8125f, 0.75f, 0.8125f, 0.875f, 0.9375f, 1.0f, 1.0f};
    float x = Position(enemy).x;
    for (const float coef : expected) {
        engine.Step();
        EXPECT_FLOAT_EQ(enemy.SlowCoef(), coef);
        EXPECT_FLOAT_EQ(enemy.AnimationTimeScale(), coef);
        // The red part fades with the slowing: a factor of 0.75 gives 1 - 0.25 / 2.5 = 0.9.
        EXPECT_FLOAT_EQ(enemy.EnemyColor().r, 1.0f - (1.0f - coef) / 2.5f);
        // The step already uses the factor of the same frame, so the first one is 4 * 0.9375 *
        // 0.25 = 0.9375 units. Walking before updating the factor would give a full unit.
        EXPECT_FLOAT_EQ(Position(enemy).x - x, 4.0f * coef * 0.25f);
        x = Position(enemy).x;
    }
}

TEST_F(EnemyTest, EnergyDrivenToItsFloorHoldsHalfSpeedUntilItClimbsBackAboveZero) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("slowed"));
    enemy.TakeSlowDamage(100.0f);
    // The draining ends after four frames, yet the energy only reaches 0 at the eleventh, so it
    // had been pushed below zero and has been climbing since. The factor does not follow it down
    // there and rests at one half.
    engine.RunFrames(11);
    EXPECT_FLOAT_EQ(enemy.SlowEnergy(), 0.0f);
    EXPECT_FLOAT_EQ(enemy.SlowCoef(), 0.5f);
    engine.RunFrames(1);
    // Above zero the usual recovery step shows again: 0.5 + 0.0625.
    EXPECT_FLOAT_EQ(enemy.SlowCoef(), 0.5625f);
}

TEST_F(EnemyTest, SlowFromAbilitiesOnlyRisesAndDecays) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("slowed"));
    enemy.SetSlowEnergyByAbilities(10.0f);
    engine.Step();
    // Unlike a slowing hit, this one works in full on the first frame, with no second of draining.
    EXPECT_FLOAT_EQ(enemy.SlowCoef(), 0.5f);
    enemy.SetSlowEnergyByAbilities(5.0f); // lower than the 8.75 left: no change
    engine.Step();
    EXPECT_FLOAT_EQ(enemy.SlowCoef(), 0.5625f);
    // From 0.5625, seven steps of 0.0625 lead exactly back to 1.
    engine.RunFrames(7);
    EXPECT_FLOAT_EQ(enemy.SlowCoef(), 1.0f);
}

TEST_F(EnemyTest, AnEnemyFrozenToASpeedFactorOfZeroNeitherMovesNorAnimates) {
    // The lower limit of the speed factor is set to zero before the enemy exists, as the usual one
    // half would keep it moving.
    enemies.SlowCoefMin = 0.0f;
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("frozen"));
    // One normal step first, so that the position and the view compared below are those of a
    // walking enemy.
    engine.Step();
    const Vector2 before = Position(enemy);
    const int frame = enemy.ViewIdAnimation();
    // The amount is large enough to use up the energy within one frame. A slower drain would let
    // the enemy move during the first of the three frames.
    enemy.TakeSlowDamage(1000.0f);
    engine.RunFrames(3);
    EXPECT_EQ(enemy.SlowCoef(), 0.0f);
    EXPECT_EQ(Position(enemy), before);
    EXPECT_EQ(enemy.ViewIdAnimation(), frame);
}

TEST_F(EnemyTest, ATeleportIsRefusedWhileTheEnemyHasNotWalkedLongEnough) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("jumper"));
    engine.RunFrames(8); // 2 seconds: only the spawn point is saved
    ASSERT_EQ(enemy.SavedPositions().size(), 1u);
    enemy.Teleportation(5.0f);
    EXPECT_FALSE(enemy.IsTeleportPending());
    // A refused jump leaves the trail as it was, so the enemy can still use it later.
    EXPECT_EQ(enemy.SavedPositions().size(), 1u);
    EXPECT_EQ(ActiveEffects("TeleportVfx"), 0);
}

TEST_F(EnemyTest, ATeleportJumpsBackToTheNewestPointOlderThanAskedAfterAShortDelay) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("jumper"));
    const float y = Position(enemy).y;
    engine.RunFrames(40); // 10 s; points saved at 0.25, 3.5, 6.75 and 10 s
    ASSERT_EQ(enemy.SavedPositions().size(), 4u);
    EXPECT_FLOAT_EQ(enemy.SavedPositions()[1].TimeInSec, 3.5f);
    // Five seconds back from 10 s is 5 s, and the newest point older than that is the one at 3.5
    // s.
    enemy.Teleportation(5.0f);
    EXPECT_TRUE(enemy.IsTeleportPending());
    // The trail is emptied as soon as the jump is accepted, not when it happens.
    EXPECT_TRUE(enemy.SavedPositions().empty());
    EXPECT_EQ(ActiveEffects("TeleportVfx"), 1);
    engine.Step(); // still walking until the jump
    EXPECT_FLOAT_EQ(Position(enemy).x, 10.25f);
    engine.Step();
    EXPECT_FALSE(enemy.IsTeleportPending());
    // The jump comes before the walk within the frame, so the enemy lands at 3.5 and still makes
    // its step of 0.25.
    EXPECT_EQ(Position(enemy), Vector2(3.5f + 0.25f, y));
    EXPECT_EQ(enemy.NextCheckpointId(), 1);
    // One effect plays where the enemy leaves and another where it arrives.
    EXPECT_EQ(ActiveEffects("TeleportVfx"), 2);
    ASSERT_EQ(enemy.SavedPositions().size(), 1u); // the trail starts again right after the jump
}

TEST_F(EnemyTest, TheTrailKeepsTheLastFiftyPointsSoALongLifeDoesNotGrowIt) {
    BuildRoads({{{{0.0f, 0.0f}, {1000.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("long-lived"));
    engine.RunFrames(4 * 200); // 200 s: 62 points saved, every 3.25 s
    ASSERT_EQ(enemy.SavedPositions().size(), 50u);
    // Copied before the jump, because Teleportation empties the trail.
    const float oldest = enemy.SavedPositions().front().TimeInSec;
    // 62 points less the 50 kept means that the first 12 were dropped, so the oldest is 0.25 + 12
    // * 3.25 = 39.25 s.
    EXPECT_FLOAT_EQ(oldest, 0.25f + 12.0f * 3.25f);
    enemy.Teleportation(1000.0f); // further back than the trail reaches: the oldest point kept
    engine.RunFrames(2);
    // The enemy walks one unit a second, so the time of a saved point is also its x; the extra
    // 0.25 is the step made in the frame of the jump.
    EXPECT_FLOAT_EQ(Position(enemy).x, oldest + 0.25f);
}

TEST_F(EnemyTest, EffectsOnAnEnemyThatIsGoneDoNothing) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    const EnemyKind& kind = AddKind("gone");
    EnemyController& enemy = Spawn(kind, 1.0f);
    // The hit of 5 against 1 life kills, so the effects below reach an enemy already in its pool.
    enemy.TakeDamage(5.0f, DamageType::Ballistic);
    enemy.TakePoisonDamage(10.0f, 1.0f, DamageType::Ballistic);
    enemy.TakeArmorDamage(20.0f, 1.0f, DamageType::Ballistic);
    enemy.TakeSlowDamage(10.0f);
    EXPECT_EQ(enemy.BurningCount(), 0.0f);
    EXPECT_TRUE(units->TrailsActive.empty());
    // The kind has no armour, so the untouched value is 1.
    EXPECT_FLOAT_EQ(enemy.BallisticArmorCoef(), 1.0f);
}

TEST_F(EnemyTest, TheSpawnEffectPlaysAtTheCentre) {
    BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    Begin();
    EnemyController& enemy = Spawn(AddKind("new"));
    // No frame has run yet: Spawn itself starts the effect.
    ASSERT_EQ(ActiveEffects("StartVfx"), 1);
    EXPECT_EQ(units->ExplosionActive.front()->Transform().LocalPosition().XY(), enemy.CenterPos());
    // The kind's centre, half a unit up on screen, is half a unit along both field axes.
    EXPECT_EQ(enemy.CenterPos(), Position(enemy) + Vector2(0.5f, 0.5f));
}

TEST_F(EnemyTest, AOnePointRoadIsRefusedByName) {
    BuildRoads({{{{0.0f, 0.0f}}}});
    // The short road passes here; the refusal comes only when an enemy is put on it.
    Begin();
    // Caught by hand so that the text can be checked as well as the type: it has to name the road
    // by its index.
    try {
        Spawn(AddKind("lost"));
        FAIL() << "an enemy was put on a road without a second point";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("road 0"), std::string::npos);
    }
}

} // namespace
