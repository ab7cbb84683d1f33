// The rocket launcher's salvo, its rockets' flight and blast, a launcher sold mid-salvo, the achievement
// of a killing blast, preloading, and the launcher and rocket templates built from content.
#include "tests/towers/rocket_fixture.h"

#include "battle/enemy_controller.h"
#include "battle/explosion_controller.h"
#include "battle/trail_controller.h"
#include "core/saver.h"
#include "progression/update_data.h"
#include "towers/rocket_launcher_tower.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Plays rocket launchers and single rockets through the battle frame by frame, then judges them by
// the active and disabled lists of the units container and by the health the enemies have left.
// Tests register a rocket template first, since the launcher's entry and Rocket() find it by name,
// then call Begin and place towers and enemies. Frame times are binary fractions, so times convert
// to whole frame counts, and checks sit a few frames either side of the moment under test.
class RocketLauncherTest : public RocketFixture {
protected:
    // Counts trails in use and trails waiting in the disabled list, so preloaded ones show up
    // before any rocket has flown.
    int Trails(const std::string& id) const {
        int count = 0;
        for (const auto* list : {&units->TrailsActive, &units->TrailsDisable}) {
            for (const TrailController* trail : *list) {
                count += trail->Id() == id ? 1 : 0;
            }
        }
        return count;
    }
    // Gives the first running blast, or null when there is none, so callers check the pointer
    // before reading its position.
    const ExplosionController* ActiveBlast() const {
        for (const ExplosionController* vfx : units->ExplosionActive) {
            if (vfx->Id() == "Blast") {
                return vfx;
            }
        }
        return nullptr;
    }
    // Frames until no rocket flies, at most limit of them.
    void FramesUntilNoRocket(int limit) {
        // The limit ends the loop even if a rocket never goes off, so an empty list is not
        // guaranteed afterwards and the caller has to assert it.
        for (int i = 0; i < limit && !units->RocketsActive.empty(); ++i) {
            Frames(1);
        }
    }
};

// Barrels of a four-barrel launcher facing +x sit side by side at y = -0.18, -0.06, 0.06, 0.18 (barrel 0
// to 3), 0.25 ahead of its middle.
TEST_F(RocketLauncherTest, SalvoFiresBarrelsDownwardAtItsIntervalAndTheCooldownCoversTheSalvo) {
    // A frame is about 1 ms, so the 0.005 s tolerance below is some five frames. The 1000 frames
    // last about 0.98 s: long enough for the fifth shot at 0.9 s, too short for the sixth at 1.0
    // s.
    constexpr float dt = 1.0f / 1024.0f;
    // A still rocket stays where it was launched, so the logged position is the barrel's mouth.
    RegisterRocket(StillFlight());
    const TowerParameters& launcher = AddLauncher(LauncherParameters(4, 2.0f), {{"timeDeltaShoots", 0.1f}});
    SetFrameTime(dt);
    Begin();
    Build(launcher, {0.0f, 0.0f});
    Place(*ground, {3.0f, 0.0f});
    FramesLoggingLaunches(1000);

    ASSERT_EQ(launches.size(), 5u);
    // Barrels fire from 3 down to 0, and the fifth launch starts the next salvo at barrel 3 again.
    const float barrelY[] = {0.18f, 0.06f, -0.06f, -0.18f, 0.18f};
    // The cooldown: TimeToShoot 0.5 and four barrels of 0.1.
    const float seconds[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.9f};
    for (std::size_t i = 0; i < launches.size(); ++i) {
        EXPECT_NEAR(launches[i].Position.x, 0.25f, 1e-5f) << i;
        EXPECT_NEAR(launches[i].Position.y, barrelY[i], 1e-5f) << i;
        // Times count from the first launch, so frames spent before it do not matter.
        EXPECT_NEAR(static_cast<float>(launches[i].Frame - launches[0].Frame) * dt, seconds[i], 0.005f) << i;
    }
}

// The enemy's centre is half a unit above its feet: the rocket flies to the centre, the blast is round the
// feet.
TEST_F(RocketLauncherTest, HomingRocketWhoseTargetDiesBlastsAroundItsLastFeet) {
    enemies.Enemies.back().Center = {0.0f, 0.5f};
    RocketParameters flight = StillFlight();
    // About 3.5 units to cover at 2 units a second take under 2 s: the rocket is still flying
    // after 20 frames (0.31 s), and arrives well inside both the 400 frames (6.25 s) and its 10 s
    // life.
    flight.Speed = 2.0f;
    flight.RotateSpeed = 720.0f;
    flight.WaitHitTime = 0.0f;
    flight.TimeLifeMax = 10.0f;
    RegisterRocket(flight);
    const TowerParameters& launcher =
        AddLauncher(LauncherParameters(1, 0.1f), {{"damageRadius", 1.0f}, {"isTrackTarget", 1.0f}});
    SetFrameTime(1.0f / 64.0f);
    Begin();
    Build(launcher, {0.0f, 0.0f});
    EnemyController& target = Place(*ground, {4.0f, 0.0f});
    // These two bystanders tell the feet from the centre, with a radius of 1. This one is 0.9 from
    // the feet (4, 0) but about 1.03 from the centre (4, 0.5); the other is 0.9 from the centre
    // but 1.4 from the feet. Only a blast round the feet hurts the first and spares the second.
    EnemyController& besideFeet = Place(*ground, {4.9f, 0.0f}, 100.0f);
    EnemyController& besideCentre = Place(*ground, {4.0f, 1.4f}, 100.0f);
    Frames(20);
    ASSERT_EQ(units->RocketsActive.size(), 1u);
    // Copied before the kill, so the later check does not depend on what a dead enemy reports.
    const Vector2 lastCentre = target.CenterPos();
    target.TakeDamage(1e6f, DamageType::Universal);
    FramesUntilNoRocket(400);

    ASSERT_TRUE(units->RocketsActive.empty());
    const ExplosionController* blast = ActiveBlast();
    ASSERT_NE(blast, nullptr);
    // The tolerance equals DistanceToHit: the rocket may go off that far short of its aim point.
    EXPECT_NEAR(blast->Transform().LocalPosition().x, lastCentre.x, 0.3f);
    EXPECT_NEAR(blast->Transform().LocalPosition().y, lastCentre.y, 0.3f);
    EXPECT_FLOAT_EQ(Hp(besideFeet), 90.0f);
    EXPECT_FLOAT_EQ(Hp(besideCentre), 100.0f);
}

TEST_F(RocketLauncherTest, RocketAtItsAimPointWaitsForWaitHitTimeBeforeItBlasts) {
    RocketParameters flight = StillFlight();
    // Half a second is 32 frames of 1/64 s. After 30 frames the rocket must still be waiting;
    // after 40, or 0.625 s, it must have gone off.
    flight.WaitHitTime = 0.5f;
    RegisterRocket(flight);
    const TowerParameters& launcher = AddLauncher(LauncherParameters(1, 0.1f), {{"isTrackTarget", 0.0f}});
    SetFrameTime(1.0f / 64.0f);
    Begin();
    Build(launcher, {0.0f, 0.0f});
    // Right at the one barrel's mouth, so the rocket starts on its aim point.
    EnemyController& enemy = Place(*ground, {0.25f, 0.0f});
    Frames(30);
    EXPECT_EQ(units->RocketsActive.size(), 1u);
    EXPECT_FLOAT_EQ(Hp(enemy), 1000.0f);
    EXPECT_EQ(AllEffects("Blast"), 0);
    Frames(10);
    EXPECT_TRUE(units->RocketsActive.empty());
    EXPECT_FLOAT_EQ(Hp(enemy), 990.0f);
    EXPECT_EQ(ActiveEffects("Blast"), 1);
}

// A rocket that cannot turn leaves facing away from its target.
TEST_F(RocketLauncherTest, RocketThatNeverReachesItsAimVanishesAfterTimeLifeMaxWithoutDamage) {
    RocketParameters flight = StillFlight();
    // At 4 units a second the rocket has flown about 3.7 units after 60 frames (0.94 s), past x =
    // 3 and still alive. Ten more frames bring it to 1.09 s, beyond its life of 1 s.
    flight.Speed = 4.0f;
    flight.WaitHitTime = 0.0f;
    flight.TimeLifeMax = 1.0f;
    RegisterRocket(flight);
    const TowerParameters& launcher = AddLauncher(LauncherParameters(1, 0.1f), {{"isTrackTarget", 0.0f}});
    SetFrameTime(1.0f / 64.0f);
    Begin();
    Build(launcher, {0.0f, 0.0f});
    // The launcher never turns, yet its 180 degree firing limit lets it shoot at an enemy straight
    // behind it.
    EnemyController& behind = Place(*ground, {-3.0f, 0.0f});
    Frames(60);
    ASSERT_EQ(units->RocketsActive.size(), 1u);
    const RocketController& rocket = *units->RocketsActive.front();
    EXPECT_GT(rocket.Transform().LocalPosition().x, 3.0f);
    Frames(10);
    EXPECT_TRUE(units->RocketsActive.empty());
    // The expired rocket is kept in the disabled list rather than dropped.
    EXPECT_EQ(units->RocketsDisable.size(), 1u);
    EXPECT_FLOAT_EQ(Hp(behind), 1000.0f);
    EXPECT_EQ(AllEffects("Blast"), 0);
}

struct BlastCase {
    Vector2 Offset; // from the blast centre
    EnemyType Type;
    bool Hit;
};

TEST_F(RocketLauncherTest, BlastHitsTheListedTypesUpToExactlyItsRadius) {
    RocketParameters flight = StillFlight();
    flight.WaitHitTime = 0.0f;
    RegisterRocket(flight);
    const EnemyKind& flyer = AddKind("flyer", EnemyType::Air, 0.0f, 0.0f, 0.0f);
    const EnemyKind& swimmer = AddKind("swimmer", EnemyType::Water, 0.0f, 0.0f, 0.0f);
    SetFrameTime(1.0f / 64.0f);
    Begin();
    const Vector2 centre{10.0f, 10.0f};
    // The radius is 1.5 and the edge itself counts. The offset (1.2, 1.2) is within 1.5 on each
    // axis but about 1.7 away, so it fails a round blast and would pass a square one. The swimmer
    // stands at the very centre and is spared only because its type is not listed.
    const std::vector<BlastCase> cases = {
        {{1.5f, 0.0f}, EnemyType::Ground, true},   {{0.0f, -1.5f}, EnemyType::Ground, true},
        {{1.51f, 0.0f}, EnemyType::Ground, false}, {{1.2f, 1.2f}, EnemyType::Ground, false},
        {{0.0f, 1.5f}, EnemyType::Air, true},      {{0.0f, 0.0f}, EnemyType::Water, false},
    };
    std::vector<EnemyController*> placed;
    for (const BlastCase& c : cases) {
        const EnemyKind& kind = c.Type == EnemyType::Ground ? *ground
                                : c.Type == EnemyType::Air  ? flyer
                                                            : swimmer;
        placed.push_back(&Place(kind, centre + c.Offset, 100.0f));
    }
    // No launcher is involved: the rocket starts on its aim point with no wait, so it goes off
    // within the few frames that follow.
    units->CreateRocket(Rocket(), centre, centre, 0.0f, 10.0f, DamageType::Universal, 1.5f,
                        {EnemyType::Ground, EnemyType::Air}, {});
    Frames(10);
    ASSERT_TRUE(units->RocketsActive.empty());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FLOAT_EQ(Hp(*placed[i]), cases[i].Hit ? 90.0f : 100.0f)
            << cases[i].Offset.x << "," << cases[i].Offset.y;
    }
}

TEST_F(RocketLauncherTest, LauncherSoldMidSalvoDropsTheRestWhileItsRocketFliesOn) {
    RocketParameters flight = StillFlight();
    flight.Speed = 1.0f;
    RegisterRocket(flight);
    // A barrel fires every 0.25 s, or four frames, so one frame sees just the first launch. The
    // fire speed of 0.1 keeps the next salvo seconds away.
    const TowerParameters& launcher = AddLauncher(LauncherParameters(4, 0.1f), {{"timeDeltaShoots", 0.25f}});
    SetFrameTime(1.0f / 16.0f);
    Begin();
    auto& tower = static_cast<RocketLauncherTower&>(Build(launcher, {0.0f, 0.0f}));
    Place(*ground, {3.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(units->RocketsActive.size(), 1u);
    // Barrel 3 has fired and barrel 2 is next; -1 below means that no salvo is running.
    EXPECT_EQ(tower.GunIndex(), 2);
    const RocketController& rocket = *units->RocketsActive.front();
    const float launchedAt = rocket.Transform().LocalPosition().x;
    // Deactivating the object is what stops the salvo here. The 32 frames after it last 2 s, while
    // the three remaining shots would have come within 0.75 s.
    tower.GetGameObject().SetActive(false);
    Frames(32);
    EXPECT_EQ(tower.GunIndex(), -1);
    ASSERT_EQ(units->RocketsActive.size(), 1u);
    EXPECT_EQ(units->RocketsActive.front(), &rocket);
    // Two seconds at 1 unit a second; the tolerance allows for a frame's travel of 0.0625.
    EXPECT_NEAR(rocket.Transform().LocalPosition().x - launchedAt, 2.0f, 0.1f);
}

TEST_F(RocketLauncherTest, KillingBlastAsksForTheRocketsAchievementOnlyForAKill) {
    RocketParameters flight = StillFlight();
    flight.WaitHitTime = 0.0f;
    flight.DestroyAchievementId = "rocket_kill";
    RegisterRocket(flight);
    SetFrameTime(1.0f / 64.0f);
    Begin();
    const Vector2 survivorAt{10.0f, 10.0f};
    // With 100 health this enemy outlives the 10 damage, so the first blast must report nothing.
    // The second enemy has 5 health and stands 10 units off, out of reach of the first blast's
    // radius of 1.
    Place(*ground, survivorAt, 100.0f);
    units->CreateRocket(Rocket(), survivorAt, survivorAt, 0.0f, 10.0f, DamageType::Universal, 1.0f,
                        {EnemyType::Ground}, {});
    Frames(10);
    EXPECT_TRUE(services.gameService.ReportedAchievements.empty());

    const Vector2 victimAt{20.0f, 10.0f};
    EnemyController& victim = Place(*ground, victimAt, 5.0f);
    units->CreateRocket(Rocket(), victimAt, victimAt, 0.0f, 10.0f, DamageType::Universal, 1.0f,
                        {EnemyType::Ground}, {});
    Frames(10);
    EXPECT_FALSE(victim.IsAlive());
    // Comparing the whole list also proves that the kill was reported just once.
    EXPECT_EQ(services.gameService.ReportedAchievements, std::vector<std::string>{"rocket_kill"});
}

TEST_F(RocketLauncherTest, PreloadingMakesRocketsWithTheirTrailsAndBlastsAndTheFireOnlyWithABurnUpgrade) {
    RegisterRocket(StillFlight());
    const TowerParameters& launcher = AddLauncher(LauncherParameters(2, 1.0f), {{"rocketsCount", 2.0f}});
    Begin();
    // This tower is not unlocked, so the counts below come from this direct call. Each of the two
    // rockets brings two trails and one blast.
    units->CreateNewTower(launcher.HashCode).CreatePreLoadObjects();
    EXPECT_EQ(units->RocketsDisable.size(), 2u);
    EXPECT_EQ(Trails("Smoke"), 4);
    EXPECT_EQ(AllEffects("Blast"), 2);
    // Every flash that can be alive at once: a 1 s clip, one at most every 0.05 s (half the salvo's 0.1 s
    // spacing), and one more.
    EXPECT_EQ(AllEffects("Flash"), 21);
    EXPECT_EQ(Trails("Fire"), 0);
}

// The battle's own preloading makes every unlocked tower's objects ahead.
TEST_F(RocketLauncherTest, PreloadingWithABurnUpgradeMakesTheBurningMarkers) {
    RegisterRocket(StillFlight());
    const TowerParameters& launcher = AddLauncher(LauncherParameters(2, 1.0f), {{"fireEnemyVfxCount", 2.0f}});
    Unlock(launcher);
    // Init comes before the save because the saved list holds the upgrade's hash, and both come
    // before Begin, where the battle does its preloading.
    auto burn = std::make_shared<UpdateData>();
    burn->Setting.Type = AbilityTypes::Burn;
    burn->Setting.Values = {10.0f, 2.0f};
    burn->Init(HashCode("launcher_burn"));
    updates.Updates.back().Updates.push_back(burn);
    Saver::Save(Saver::UPDATES_LIST, std::vector<int>{burn->HashCode});
    Begin();
    // The entry sets no rocketsCount; three rockets for two barrels show that the default is not
    // the barrel count.
    EXPECT_EQ(units->RocketsDisable.size(), 3u);
    EXPECT_EQ(Trails("Fire"), 2);
}

TEST_F(RocketLauncherTest, LauncherTemplateRegistersItsRocketFromTheEntryOnceByName) {
    TowerTemplateSettings entry;
    entry.Kind = TowerKind::RocketLauncher;
    entry.Effects = {{"rocketTemplate", "content_rocket"}};
    entry.Values = {{"speed", 5.0f}};
    entry.Curves = {{"speedCurve", Curve::Constant(2.0f)}};
    const TowerParameters& first = towers.AddTower(LauncherParameters(2, 1.0f));
    ASSERT_TRUE(MakeRocketLauncherTowerTemplate(first, entry).has_value());
    // The second build under the same rocket name still succeeds, but the rocket registered first
    // stays: its speed must remain 5, not 9.
    entry.Values = {{"speed", 9.0f}};
    ASSERT_TRUE(MakeRocketLauncherTowerTemplate(first, entry).has_value());
    Begin();
    const RocketController& rocket = units->CreateNewRocket(Resources::Load("content_rocket"));
    EXPECT_EQ(rocket.TemplateParameters().HashCode, HashCode("content_rocket"));
    EXPECT_FLOAT_EQ(rocket.TemplateParameters().Speed, 5.0f);
    EXPECT_FLOAT_EQ(rocket.TemplateParameters().SpeedCurve.Evaluate(0.7f), 2.0f);
}

TEST_F(RocketLauncherTest, EntryThatBlanksTheRocketsBlastGivesARocketWithoutOne) {
    TowerTemplateSettings entry;
    entry.Kind = TowerKind::RocketLauncher;
    entry.Effects = {{"rocketTemplate", "quiet_rocket"}, {"rocketExplosion", ""}};
    ASSERT_TRUE(
        MakeRocketLauncherTowerTemplate(towers.AddTower(LauncherParameters(1, 1.0f)), entry).has_value());
    Begin();
    // Effects made before this point are counted first, so the comparison sees only what the
    // rocket's own preloading adds.
    const std::size_t effects = units->ExplosionDisable.size();
    units->CreateNewRocket(Resources::Load("quiet_rocket")).CreatePreLoadObjects();
    EXPECT_EQ(units->ExplosionDisable.size(), effects);
    // The entry names no trail, so the rocket falls back to this one, two per rocket.
    EXPECT_EQ(Trails("trail_rocket"), 2);
}

// The shipped launchers with the shipped rocket's flight hit an enemy standing in their range.
TEST_F(RocketLauncherTest, ContentLaunchersHitAStandingEnemy) {
    for (const TowerTemplateSettings& entry : content.Towers.TemplateSettings) {
        if (entry.Kind != TowerKind::RocketLauncher) {
            continue;
        }
        // Works on a copy, so clearing the next towers leaves the loaded content as it was.
        TowerParameters parameters = *content.Towers.GetTower(entry.Tower);
        parameters.NextTowers.clear();
        const TowerParameters& added = towers.AddTower(std::move(parameters));
        towers.Groups.push_back({{&added}});
        std::optional<Template> launcher = MakeRocketLauncherTowerTemplate(added, entry);
        ASSERT_TRUE(launcher.has_value()) << added.Id;
        Resources::Register(*launcher);
    }
    // Without this, content with no launchers would skip both loops and the test would pass having
    // checked nothing.
    ASSERT_FALSE(towers.Groups.empty());
    SetFrameTime(1.0f / 64.0f);
    Begin();
    float x = 0.0f;
    std::vector<EnemyController*> targets;
    for (const auto& group : towers.Groups) {
        Build(*group.Towers.front(), {x, 20.0f});
        // Each target is about 3.2 units from its own launcher and 27 from the next one along, and
        // has health enough to outlast five seconds of fire.
        targets.push_back(&Place(*ground, {x + 3.0f, 21.0f}, 10000.0f));
        x += 30.0f;
    }
    Frames(5 * 64);
    for (const EnemyController* target : targets) {
        EXPECT_LT(Hp(*target), 10000.0f);
    }
}

} // namespace
