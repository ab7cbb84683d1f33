// Air support on the real battle screen, pressed and dragged through the input layer: a strike called over
// the field hits exactly the enemies of its types inside its circle when its planes arrive; a release over
// the HUD's bottom bar calls nothing and keeps the charge; the camera holds still while a circle is placed.
#include "tests/scenarios/ability_battle.h"

#include "abilities/support_area.h"
#include "abilities/support_plane_controller.h"
#include "battle/battle_events.h"
#include "battle/enemy_controller.h"

#include "platform/engine/math/mathf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Lab values (30, 1.5, 1.5, 1): charged 20 s after the first wave starts, a circle of radius 1.5, the strike
// 1 s after the release.
constexpr float ChargeSeconds = 20.0f;
constexpr float Radius = 1.5f;
// Enemies move at most this far in one frame; nearer the ring than that, who is inside depends on the frame.
constexpr float Band = 0.1f;

std::vector<EnemyController*> ActiveEnemies(UnitsContainer& units) {
    std::vector<EnemyController*> all;
    for (const EnemyType type : {EnemyType::Ground, EnemyType::Air, EnemyType::Water}) {
        for (const DamageType armour : {DamageType::Ballistic, DamageType::Energy}) {
            const auto& list = units.GetActiveEnemies(type, armour);
            all.insert(all.end(), list.begin(), list.end());
        }
    }
    return all;
}

// The enemy on screen with the most others within the radius: the strike is aimed where it hits several.
Vector2 Densest(AbilityBattle& battle) {
    const std::vector<EnemyController*> enemies = ActiveEnemies(battle.Units());
    Vector2 best;
    int most = -1;
    for (const EnemyController* enemy : enemies) {
        const Vector2 at = enemy->UnitPosition().XY();
        if (!battle.Abilities().SupportBounds().ContainsScreenPoint(battle.ScreenOf(at))) {
            continue;
        }
        const auto near = std::count_if(enemies.begin(), enemies.end(), [at](const EnemyController* other) {
            return (other->UnitPosition().XY() - at).Magnitude() <= Radius;
        });
        if (near > most) {
            most = static_cast<int>(near);
            best = at;
        }
    }
    return best;
}

struct StrikeCase {
    const char* Level;
    const char* Button;
    const char* Update;
    AbilityTypes Type;
};

class AirSupportTest : public testing::TestWithParam<StrikeCase> {};

TEST_P(AirSupportTest, StrikeHitsExactlyTheEnemiesOfItsTypesInsideTheCircle) {
    const StrikeCase& strike = GetParam();
    AbilityBattle battle(strike.Level, {strike.Update});
    SupportButton& button = battle.Support(strike.Button);
    battle.StartWave();
    battle.RunSeconds(ChargeSeconds + 0.1f);
    ASSERT_TRUE(button.IsCanActive());
    ASSERT_EQ(button.Count(), 1);
    ASSERT_TRUE(battle.Engine().RunUntil([&] { return ActiveEnemies(battle.Units()).size() >= 4; }, 60 * 60));

    ASSERT_EQ(battle.Taps().CallSupport(strike.Type, Densest(battle)), std::nullopt);
    EXPECT_EQ(button.Count(), 0);
    EXPECT_LT(button.Charge(), 0.1f) << "the charge starts over";
    ASSERT_EQ(battle.Units().SupportAreasActive.size(), 1u);
    SupportArea& area = *battle.Units().SupportAreasActive.front();
    ASSERT_TRUE(area.IsCallSupport());
    EXPECT_EQ(battle.Units().SupportsActive.size(), 3u) << "the formation flies in";
    const std::vector<EnemyType>& types = area.EnemyTypes();

    // Up to the frame before the strike, then who must be hit and who must not.
    ASSERT_TRUE(battle.Engine().RunUntil([&] { return area.Delay() < 1.5f / 60.0f; }, 120));
    std::map<EnemyController*, bool> expected;
    for (EnemyController* enemy : ActiveEnemies(battle.Units())) {
        const float distance = (enemy->UnitPosition().XY() - area.Center()).Magnitude();
        const bool listed = std::find(types.begin(), types.end(), enemy->Parameters().Type) != types.end();
        if (distance < Radius - Band) {
            expected[enemy] = listed;
        } else if (distance > Radius + Band) {
            expected[enemy] = false;
        }
    }
    const auto hits = std::count_if(expected.begin(), expected.end(), [](const auto& e) { return e.second; });
    ASSERT_GT(hits, 0) << "the strike was aimed at a group";
    ASSERT_GT(expected.size(), static_cast<std::size_t>(hits)) << "some enemies stand outside";
    std::map<EnemyController*, float> slowBefore;
    for (const auto& [enemy, hit] : expected) {
        slowBefore[enemy] = enemy->SlowCoef();
    }
    battle.Engine().RunFrames(2);
    battle.RunSeconds(0.5f);
    for (const auto& [enemy, hit] : expected) {
        if (strike.Type == AbilityTypes::SupportDamage) {
            EXPECT_EQ(!enemy->IsAlive(), hit) << enemy->Parameters().Id;
        } else {
            EXPECT_EQ(enemy->SlowCoef() < slowBefore[enemy], hit) << enemy->Parameters().Id;
        }
    }
    battle.RunSeconds(1.0f);
    EXPECT_TRUE(battle.Units().SupportAreasActive.empty()) << "the circle went back to its pool";
}

INSTANTIATE_TEST_SUITE_P(BothKinds, AirSupportTest,
                         testing::Values(StrikeCase{"level_03", "SupportDamage", "Player_SupportDamage_0",
                                                    AbilityTypes::SupportDamage},
                                         StrikeCase{"level_03", "SupportSlow", "Player_SupportSlow_0",
                                                    AbilityTypes::SupportSlow}));

// Enemies set a hair inside and a hair outside the circle the moment before the strike: of the damage
// strike's types (ground and water) those inside are destroyed whatever their armour, those outside and the
// air enemy inside are untouched.
TEST(AirSupport, TheDamageStrikeDestroysItsTypesInsideTheRadiusAndNothingElse) {
    AbilityBattle battle("level_02", {"Player_SupportDamage_0"});
    battle.StartWave();
    battle.RunSeconds(ChargeSeconds + 0.1f);
    ASSERT_EQ(battle.Taps().CallSupport(AbilityTypes::SupportDamage, {6.0f, 6.0f}), std::nullopt);
    const SupportArea& area = *battle.Units().SupportAreasActive.front();
    ASSERT_TRUE(battle.Engine().RunUntil([&] { return area.Delay() < 1.5f / 60.0f; }, 120));
    const Vector2 c = area.Center();
    const float inside = Radius - 0.05f;
    const float outside = Radius + 0.05f;
    struct Placed {
        EnemyController* Enemy;
        bool Hit;
    };
    const std::vector<Placed> placed{
        {&battle.Place("juggernaut", c + Vector2(inside, 0.0f), 1e6f), true},
        {&battle.Place("ironclad", c + Vector2(0.0f, -inside), 1e6f), true},
        {&battle.Place("tank", c + Vector2(-inside * 0.7f, inside * 0.7f), 1e6f), true},
        {&battle.Place("juggernaut", c + Vector2(-outside, 0.0f), 1e6f), false},
        {&battle.Place("tank", c + Vector2(outside * 0.71f, outside * 0.71f), 1e6f), false},
        {&battle.Place("airship", c + Vector2(0.0f, inside * 0.5f), 1e6f), false},
    };
    battle.Engine().RunFrames(3);
    for (const Placed& enemy : placed) {
        EXPECT_EQ(!enemy.Enemy->IsAlive(), enemy.Hit) << enemy.Enemy->Parameters().Id;
    }
}

// A second use (the bonus menu's) lets a second circle be placed while the first still counts down.
TEST(AirSupport, ASecondUseCallsASecondStrikeWhileTheFirstCountsDown) {
    AbilityBattle battle("level_02", {"Player_SupportDamage_0"});
    SupportButton& button = battle.Support("SupportDamage");
    battle.StartWave();
    battle.RunSeconds(ChargeSeconds + 0.1f);
    EventManager::Send(BonusMenuAbilityBuyedEvent(AbilityTypes::SupportDamage));
    ASSERT_EQ(button.Count(), 2);
    MenuTaps& taps = battle.Taps();
    const auto clear = [&](Vector2 at) { return taps.CanCallSupportAt(at); };
    const Vector2 first{6.0f, 6.0f};
    const Vector2 second{9.0f, 6.0f};
    ASSERT_TRUE(clear(first) && clear(second)) << "both points on screen";
    ASSERT_EQ(taps.CallSupport(AbilityTypes::SupportDamage, first), std::nullopt);
    EXPECT_TRUE(button.IsCanActive()) << "the stored use is ready at once";
    ASSERT_EQ(taps.CallSupport(AbilityTypes::SupportDamage, second), std::nullopt);
    EXPECT_EQ(button.Count(), 0);
    ASSERT_EQ(battle.Units().SupportAreasActive.size(), 2u);
    EXPECT_EQ(battle.Units().SupportsActive.size(), 6u);
    // The second strike lands a second after its release, and its circle closes in under half a second.
    battle.RunSeconds(1.6f);
    EXPECT_EQ(battle.Units().SupportAreasActive.size(), 0u) << "both struck and went back to the pool";
    EXPECT_EQ(battle.Units().SupportAreasDisable.size(), 2u)
        << "a second circle was made for the second call";
}

// The planes arrive over their points of the formation as the strike lands: three points round the centre at
// a third of a turn from each other, each the same distance out. Where a plane is seen depends on the frame,
// so it is allowed one frame of flight off its point.
TEST(AirSupport, ThePlanesFlyOverPointsEvenlyRoundTheCircleWhenTheStrikeLands) {
    AbilityBattle battle("level_02", {"Player_SupportDamage_0"});
    battle.StartWave();
    battle.RunSeconds(ChargeSeconds + 0.1f);
    ASSERT_EQ(battle.Taps().CallSupport(AbilityTypes::SupportDamage, {6.0f, 6.0f}), std::nullopt);
    const SupportArea& area = *battle.Units().SupportAreasActive.front();
    ASSERT_TRUE(battle.Engine().RunUntil([&] { return area.Delay() < 1.0f / 60.0f; }, 120));
    std::vector<Vector2> overhead;
    float frameOfFlight = 0.0f;
    for (const SupportPlaneController* plane : battle.Units().SupportsActive) {
        overhead.push_back(plane->UnitPosition().XY() - area.Center());
        frameOfFlight = plane->Speed() / 60.0f;
    }
    ASSERT_EQ(overhead.size(), 3u);
    const float spacing = overhead.front().Magnitude();
    EXPECT_GT(spacing, 0.5f);
    for (std::size_t i = 0; i < overhead.size(); ++i) {
        EXPECT_NEAR(overhead[i].Magnitude(), spacing, 2.0f * frameOfFlight);
        const Vector2 next = overhead[(i + 1) % overhead.size()];
        const float turn = std::atan2(overhead[i].x * next.y - overhead[i].y * next.x,
                                      overhead[i].x * next.x + overhead[i].y * next.y) *
                           Mathf::Rad2Deg;
        EXPECT_NEAR(std::abs(turn), 120.0f, 2.0f * frameOfFlight / spacing * Mathf::Rad2Deg);
    }
}

// The bottom bar is outside the rectangle where support may be called.
TEST(AirSupport, ReleaseOverTheBottomBarCallsNothingAndKeepsTheCharge) {
    AbilityBattle battle("level_02", {"Player_SupportDamage_0"});
    SupportButton& button = battle.Support("SupportDamage");
    battle.StartWave();
    battle.RunSeconds(ChargeSeconds + 0.1f);
    ASSERT_TRUE(button.IsCanActive());
    const Vector2 from = InputDriver::ScreenCenter(button.GetGameObject());
    battle.Driver().Drag(from, from + Vector2(120.0f, 0.0f), 8);
    EXPECT_TRUE(button.IsCanActive());
    EXPECT_EQ(button.Count(), 1);
    EXPECT_EQ(battle.Battle().GetAbilityUseCount(AbilityTypes::SupportDamage), 0);
    EXPECT_TRUE(battle.Units().SupportAreasActive.empty());
    EXPECT_TRUE(battle.Units().SupportsActive.empty());
    EXPECT_FALSE(battle.Camera().IsLockPos());
}

// A drag from the button across the field would pan the camera, were it not for the circle.
TEST(AirSupport, TheCameraHoldsStillWhileTheCircleIsPlaced) {
    AbilityBattle battle("level_02", {"Player_SupportDamage_0"});
    SupportButton& button = battle.Support("SupportDamage");
    battle.StartWave();
    battle.RunSeconds(ChargeSeconds + 0.1f);
    const Vector3 before = battle.Camera().GetTransform().LocalPosition();
    std::vector<bool> locked;
    std::vector<Vector3> seen;
    InputDriver driver(battle.Engine(), [&] {
        locked.push_back(battle.Camera().IsLockPos());
        seen.push_back(battle.Camera().GetTransform().LocalPosition());
    });
    const Vector2 from = InputDriver::ScreenCenter(button.GetGameObject());
    driver.Drag(from, {640.0f, 360.0f}, 20);
    ASSERT_FALSE(locked.empty());
    EXPECT_TRUE(std::all_of(locked.begin(), locked.end() - 1, [](bool value) { return value; }));
    for (const Vector3 position : seen) {
        EXPECT_EQ(position.x, before.x);
        EXPECT_EQ(position.y, before.y);
    }
    EXPECT_FALSE(battle.Camera().IsLockPos()) << "the call frees the camera";

    // The same drag without a circle pans.
    battle.RunSeconds(2.0f);
    driver.Drag({300.0f, 360.0f}, {640.0f, 360.0f}, 20);
    EXPECT_NE(battle.Camera().GetTransform().LocalPosition().x, before.x);
}

} // namespace
