// The shotgun's fan of pellets: where the pellets fly, who takes each one, and the volley's shared luck;
// the machine gun's bullet going to the target of the moment it lands.
#include "tests/towers/tower_fixture.h"

#include "core/saver.h"
#include "progression/update_data.h"
#include "towers/shotgun_tower.h"

#include "platform/engine/hash.h"

#include "platform/engine/math/mathf.h"
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Fires single volleys from towers at the origin and reads the outcome from enemy health and from
// the effects left on the field. Each test puts its tower in the catalogue, calls Begin, builds
// the tower, places enemies and then runs frames. The shotgun tests work out where the pellet
// lines run and place enemies on, between or beside them, so lost health tells how many pellets
// landed at 10 damage apiece. The segment distance is checked by itself, without a battle, and the
// last test follows a delayed machine gun bullet whose target has left the radius.
class ShotgunTowerTest : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        ground = &AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 0.0f);
    }

    // A shotgun facing +x that fires within 180 degrees, so it never turns before its first volley.
    const TowerParameters& AddFacingShotgun(int toolsCount, float angleFire, float distColideMax) {
        TowerParameters parameters = MakeParameters("shotgun");
        parameters.ToolsCount = toolsCount;
        // At speed 0 the turret stays at 0 degrees even over many volleys, so the fan stays
        // centred on +x wherever the chosen target stands. The pellet bearings in the tests can
        // then be written as plain numbers.
        parameters.RotationSpeed = 0.0f;
        parameters.AngBetweenTargetFireConditions = 180;
        // The tests rely on angleFire being the whole width of the fan, half to each side, and on
        // distColideMax being how far an enemy may stand from a pellet's line and still be hit.
        return AddShotgun(parameters, angleFire, distColideMax);
    }
    // Degrees run counter-clockwise from +x and the point is relative to the origin, so it is a
    // bearing from the tower only while the tower stands at {0, 0}.
    static Vector2 AtBearing(float degrees, float distance) {
        return {distance * std::cos(degrees * Mathf::Deg2Rad), distance * std::sin(degrees * Mathf::Deg2Rad)};
    }
    // The rotations of the hit sparks shown, in the order of the pellets.
    std::vector<float> SparkRotations() const {
        std::vector<float> rotations;
        for (const ExplosionController* vfx : units->ExplosionActive) {
            // Reads only sparks that are still active, so call it soon after the shot; effects
            // with another id are passed over.
            if (vfx->Id() == "Spark") {
                rotations.push_back(vfx->Transform().LocalRotationZ());
            }
        }
        return rotations;
    }

    const EnemyKind* ground = nullptr;
};

// Three gaps across 30 degrees make steps of 30 / 3 = 10, which gives four pellets at -15, -5, 5
// and 15.
TEST_F(ShotgunTowerTest, FanOfThirtyDegreesWithThreeBarrelsFiresFourPelletsTenDegreesApart) {
    const TowerParameters& shotgun = AddFacingShotgun(3, 30.0f, 0.2f);
    Begin();
    Build(shotgun, {0.0f, 0.0f});
    std::vector<EnemyController*> hit;
    for (float bearing : {-15.0f, -5.0f, 5.0f, 15.0f}) {
        hit.push_back(&Place(*ground, AtBearing(bearing, 4.0f), 100.0f));
    }
    // At distance 4 an enemy 10 degrees off a line stands 4 * sin(10) = 0.69 from it, well over
    // the 0.2 allowed. The same gap keeps each of the four enemies to a single pellet.
    EnemyController& beside = Place(*ground, AtBearing(25.0f, 4.0f), 100.0f);
    Frames(1);
    for (const EnemyController* enemy : hit) {
        EXPECT_FLOAT_EQ(Hp(*enemy), 90.0f);
    }
    EXPECT_FLOAT_EQ(Hp(beside), 100.0f);
    // A spark is turned 180 degrees from its pellet's bearing, so -15 gives 165. The angles are
    // compared exactly and are not wrapped: 195 must not come back as -165.
    EXPECT_EQ(SparkRotations(), (std::vector<float>{165.0f, 175.0f, 185.0f, 195.0f}));
    // The flash belongs to the volley, not to the pellet.
    EXPECT_EQ(ActiveEffects("Flash"), 1);
}

TEST_F(ShotgunTowerTest, EnemyOnTwoPelletLinesIsHitTwiceWithFullDamage) {
    const TowerParameters& shotgun = AddFacingShotgun(1, 10.0f, 0.5f);
    Begin();
    Build(shotgun, {0.0f, 0.0f});
    EnemyController& between = Place(*ground, {2.0f, 0.0f}, 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(between), 80.0f);
}

TEST_F(ShotgunTowerTest, NearerEnemyOnAPelletLineShieldsTheOneBehind) {
    const TowerParameters& shotgun = AddFacingShotgun(1, 10.0f, 0.5f);
    Begin();
    Build(shotgun, {0.0f, 0.0f});
    // Placed first and also within reach of both lines (4 * sin(5) = 0.35), so only the nearer
    // enemy can keep it from harm, not the order of the list.
    EnemyController& behind = Place(*ground, {4.0f, 0.0f}, 100.0f);
    EnemyController& front = Place(*ground, {2.0f, 0.0f}, 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(front), 80.0f);
    EXPECT_FLOAT_EQ(Hp(behind), 100.0f);
}

// Without a width all pellets would share one line, and three barrels would deal 40 here; a single
// hit of 10 is expected instead.
TEST_F(ShotgunTowerTest, ZeroWidthFanFiresOnePellet) {
    const TowerParameters& shotgun = AddFacingShotgun(3, 0.0f, 0.5f);
    Begin();
    Build(shotgun, {0.0f, 0.0f});
    EnemyController& target = Place(*ground, {2.0f, 0.0f}, 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(target), 90.0f);
}

struct SegmentCase {
    Vector2 Point;
    float Distance;
};

TEST(DistancePointToLineSegmentTest, ClosestPointIsClampedToTheSegment) {
    const Vector2 a{0.0f, 0.0f};
    const Vector2 b{4.0f, 0.0f};
    // Beyond an end the nearest point is that end: {-3, 4} measures to a and {7, -4} to b, each a
    // 3-4-5 triangle.
    for (const SegmentCase& c : {SegmentCase{{2.0f, 3.0f}, 3.0f}, SegmentCase{{-3.0f, 4.0f}, 5.0f},
                                 SegmentCase{{7.0f, -4.0f}, 5.0f}, SegmentCase{{1.0f, 0.0f}, 0.0f}}) {
        EXPECT_FLOAT_EQ(ShotgunTower::DistancePointToLineSegment(c.Point, a, b), c.Distance)
            << c.Point.x << "," << c.Point.y;
    }
    // With both ends equal the segment's length is 0, so the result must not come from dividing by
    // it.
    EXPECT_FLOAT_EQ(ShotgunTower::DistancePointToLineSegment({3.0f, 4.0f}, a, a), 5.0f) << "a point segment";
}

// One enemy on all four pellet lines: a volley hits it four times, all doubled or none.
TEST_F(ShotgunTowerTest, CriticalStrikeChanceIsDrawnOncePerVolley) {
    const TowerParameters& shotgun = AddFacingShotgun(3, 30.0f, 0.5f);
    Unlock(shotgun);
    auto crit = std::make_shared<UpdateData>();
    crit->Setting.Type = AbilityTypes::CriticalStrike;
    crit->Setting.ChancePercent = 50.0f;
    crit->Setting.Values = {2.0f};
    crit->Init(HashCode("shotgun_crit"));
    // The strike joins the last group of updates, so Unlock has to come first.
    updates.Updates.back().Updates.push_back(crit);
    Saver::Save(Saver::UPDATES_LIST, std::vector<int>{crit->HashCode});
    Begin();
    Build(shotgun, {0.0f, 0.0f});
    // At distance 1 even the outer lines pass 1 * sin(15) = 0.26 away, within 0.5. The health
    // outlasts twenty volleys, and whole numbers of this size are exact in a float, so the losses
    // can be compared with ==.
    EnemyController& target = Place(*ground, {1.0f, 0.0f}, 1e6f);
    std::vector<float> volleys;
    float last = Hp(target);
    for (int volley = 0; volley < 20; ++volley) {
        Frames(2); // twice a second, frames of a quarter second
        volleys.push_back(last - Hp(target));
        last = Hp(target);
    }
    for (float taken : volleys) {
        // A draw for each pellet would also give mixed sums, such as 50 with one of the four
        // doubled.
        EXPECT_TRUE(taken == 40.0f || taken == 80.0f) << taken;
    }
    // Both outcomes must turn up, otherwise a strike that always or never fires would pass too.
    EXPECT_NE(std::count(volleys.begin(), volleys.end(), 80.0f), 0);
    EXPECT_NE(std::count(volleys.begin(), volleys.end(), 40.0f), 0);
}

TEST_F(ShotgunTowerTest, MachineGunBulletHitsTheTargetOfTheMomentItLands) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.TimeShootDelay = 0.4f;
    parameters.AngBetweenTargetFireConditions = 180;
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    Build(gun, {0.0f, 0.0f});
    EnemyController& first = Place(*ground, {1.0f, 0.0f}, 100.0f);
    EnemyController& second = Place(*ground, {3.0f, 0.0f}, 100.0f);
    Frames(1);
    // The bullet has 0.4 - 0.25 = 0.15 s left when its target moves out of the radius of 5. In the
    // next frame the gun takes the second enemy and the bullet lands on it.
    first.Transform().SetLocalPosition(Vector3(Vector2{8.0f, 0.0f}));
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(first), 100.0f);
    EXPECT_FLOAT_EQ(Hp(second), 90.0f);
    EXPECT_EQ(SparkRotations(), std::vector<float>{180.0f}) << "the spark faces back toward the tower";
}

} // namespace
