// Target choice, the radius rule, turning, cooldown on battle time, and the tower pool.
#include "tests/towers/tower_fixture.h"

#include "towers/tile_events.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"
#include "towers/tower_events.h"
#include "towers/tower_radius.h"

#include "platform/engine/math/mathf.h"

#include "platform/engine/game_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs towers in a battle stepped by frames of 0.25 s and checks what they aim at, when they turn
// and fire, and what becomes of them when they are switched off and built again. Most tests add a
// tower to the catalogue, call Begin, build the tower, place enemies around it and run a counted
// number of frames, so the expected values follow from the frame length. Target choice is read
// from FireTarget and shots from lost health. The later tests turn to the pool lists, the aura
// events, the radius ring and the stats, which need few frames or none.
class TowerControllerTest : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        ground = &AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 0.0f);
        // The 50 is what sets the tank apart from the walker: the tests count it as energy-class
        // and the walker as ballistic-class.
        groundEnergy = &AddKind("tank", EnemyType::Ground, 50.0f, 0.0f, 0.0f);
        air = &AddKind("flyer", EnemyType::Air, 0.0f, 0.0f, 0.0f);
        water = &AddKind("boat", EnemyType::Water, 0.0f, 0.0f, 0.0f);
    }

    // Set again by SetUp for every test; Place takes one of these to choose what kind of enemy
    // appears.
    const EnemyKind* ground = nullptr;
    const EnemyKind* groundEnergy = nullptr;
    const EnemyKind* air = nullptr;
    const EnemyKind* water = nullptr;
};

// Distance is compared only among enemies of one type: the walker at 1 loses to the flyer at 5
// because Air is listed first. The flyer also shows that the edge of the radius still counts as
// inside.
TEST_F(TowerControllerTest, EarlierEnemyTypeOfThePriorityWinsWhateverTheDistance) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.EnemyTypeToSearchPriority = {EnemyType::Air, EnemyType::Ground};
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    Place(*ground, {1.0f, 0.0f});
    EnemyController& flyer = Place(*air, {0.0f, 5.0f}); // exactly on the radius
    Frames(1);
    EXPECT_EQ(tower.FireTarget(), &flyer);
}

TEST_F(TowerControllerTest, OwnDamageClassFirstThenAnyClassOfTheSameType) {
    const TowerParameters& gun = AddMachineGun(MakeParameters("gun"));
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    // The farther tank is placed first, so taking the first one found would fail here.
    Place(*groundEnergy, {3.0f, 0.0f});
    EnemyController& nearEnergy = Place(*groundEnergy, {2.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(tower.FireTarget(), &nearEnergy) << "only energy-class enemies: the nearest of them";

    // A new tower holds no target, so its choice does not depend on the one the first tower has
    // already made. The walker at 4 must beat the tanks at 2 and 3.
    TowerController& other = Build(AddMachineGun(MakeParameters("gun2")), {0.0f, 0.0f});
    EnemyController& ballistic = Place(*ground, {4.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(other.FireTarget(), &ballistic) << "a ballistic tower prefers ballistic-class enemies";
}

// Both stand exactly 3 away, so only a strictly nearer enemy may replace the one already found.
// The second is the one straight ahead of the turret, which must not help it.
TEST_F(TowerControllerTest, EqualDistancesKeepTheEnemyThatCameFirst) {
    const TowerParameters& gun = AddMachineGun(MakeParameters("gun"));
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    EnemyController& first = Place(*ground, {0.0f, 3.0f});
    Place(*ground, {3.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(tower.FireTarget(), &first);
}

TEST_F(TowerControllerTest, WaterEnemiesAreFoundAndHitThroughTheirOwnPoolLists) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.EnemyTypeToSearchPriority = {EnemyType::Water};
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    EnemyController& boat = Place(*water, {0.0f, 2.0f}, 100.0f);
    // The boat is at bearing 90 while a new turret points at 0, so the gun gets a second frame to
    // turn and fire.
    Frames(2);
    EXPECT_EQ(tower.FireTarget(), &boat);
    // Asks only that a hit landed, so it does not depend on the number of shots.
    EXPECT_LT(Hp(boat), 100.0f);
}

// ChosenIndex points into the enemies of the test below: 0 is the near one, 1 the far one.
struct SearchCase {
    std::string Name;
    SearchType Search;
    int ChosenIndex;
};

class SearchTypeTest : public TowerControllerTest, public testing::WithParamInterface<SearchCase> {};

// The near enemy stands at a bearing of 350 degrees, the far one at 10.
TEST_P(SearchTypeTest, ChoosesByBearingOrByDistance) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.SearchType = GetParam().Search;
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    const float near = 2.0f;
    const float far = 4.0f;
    // Both are 10 degrees away from where the turret points, so an angle measured from its facing
    // would tie. Counted from 0 to 360 the near one is at 350 and the far one at 10, and the
    // smaller bearing wins.
    std::vector<EnemyController*> enemies{
        &Place(*ground, {near * std::cos(-10.0f * Mathf::Deg2Rad), near * std::sin(-10.0f * Mathf::Deg2Rad)}),
        &Place(*ground, {far * std::cos(10.0f * Mathf::Deg2Rad), far * std::sin(10.0f * Mathf::Deg2Rad)})};
    Frames(1);
    EXPECT_EQ(tower.FireTarget(), enemies[static_cast<std::size_t>(GetParam().ChosenIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchTypeTest,
                         testing::Values(SearchCase{"ByAngleSmallestBearing", SearchType::ByAngle, 1},
                                         SearchCase{"ByDistanceNearest", SearchType::ByDistance, 0}),
                         [](const testing::TestParamInfo<SearchCase>& info) { return info.param.Name; });

// Target is an offset from the tower, not a place on the field; its third number is height.
struct RadiusCase {
    std::string Name;
    Vector3 Target;
    bool Inside;
};

class RadiusRuleTest : public TowerControllerTest, public testing::WithParamInterface<RadiusCase> {};

TEST_P(RadiusRuleTest, BothAxesAndTheLengthWithinTheRadius) {
    const TowerParameters& gun = AddMachineGun(MakeParameters("gun"));
    Begin();
    TowerController& tower = Build(gun, {10.0f, 10.0f});
    // The tower stands away from the origin, so a rule that measured from the origin would fail.
    const Vector3 target = GetParam().Target + Vector3(10.0f, 10.0f, 0.0f);
    EXPECT_EQ(tower.IsTargetInsideRadius(target, 5.0f), GetParam().Inside);
}

// The edge itself is inside: {3, 4} has a length of exactly 5. {3.6, 3.6} passes on each axis but
// is 5.09 long, and {4, 0, 3.5} is 5.32 long once height is counted.
INSTANTIATE_TEST_SUITE_P(Cases, RadiusRuleTest,
                         testing::Values(RadiusCase{"OnTheRadiusAlongX", {5.0f, 0.0f, 0.0f}, true},
                                         RadiusCase{"OnTheRadiusAlongNegativeY", {0.0f, -5.0f, 0.0f}, true},
                                         RadiusCase{"LengthExactlyTheRadius", {3.0f, 4.0f, 0.0f}, true},
                                         RadiusCase{"JustPastTheRadius", {5.01f, 0.0f, 0.0f}, false},
                                         RadiusCase{
                                             "InsideTheSquareOutsideTheCircle", {3.6f, 3.6f, 0.0f}, false},
                                         RadiusCase{"HeightCountsInTheLength", {4.0f, 0.0f, 3.5f}, false}),
                         [](const testing::TestParamInfo<RadiusCase>& info) { return info.param.Name; });

TEST_F(TowerControllerTest, TargetLeavingTheRadiusIsDroppedAndReplacedInTheSameFrame) {
    const TowerParameters& gun = AddMachineGun(MakeParameters("gun"));
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    EnemyController& first = Place(*ground, {1.0f, 0.0f});
    EnemyController& second = Place(*ground, {3.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(tower.FireTarget(), &first);
    // 6 is past the radius of 5. The single frame that follows must both drop this target and find
    // the next, with no idle frame between.
    first.Transform().SetLocalPosition(Vector3(Vector2{6.0f, 0.0f}));
    Frames(1);
    EXPECT_EQ(tower.FireTarget(), &second);
}

// The turret goes 30, 60, 90 in three frames. The shot comes in the same frame that reaches 90, so
// turning has to happen before the check of the fire angle.
TEST_F(TowerControllerTest, TurretTurnsAtItsSpeedInWholeDegreesAndFiresOnlyWithinTheFireAngle) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.RotationSpeed = 120.0f; // 30 degrees a frame of 0.25 s
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    EnemyController& target = Place(*ground, {0.0f, 3.0f}, 100.0f); // bearing 90
    Frames(2);
    EXPECT_FLOAT_EQ(tower.Angle(), 60.0f);
    EXPECT_FLOAT_EQ(Hp(target), 100.0f) << "30 degrees off is outside the fire angle";
    Frames(1);
    EXPECT_FLOAT_EQ(tower.Angle(), 90.0f);
    EXPECT_FLOAT_EQ(Hp(target), 90.0f);
}

// 1.9 * 0.25 = 0.475 degrees rounds to 0 on each frame, and the lost part is not carried over; if
// it were, ten frames would add up to 4.75 degrees.
TEST_F(TowerControllerTest, TurretTooSlowForHalfADegreeAFrameNeverTurns) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.RotationSpeed = 1.9f; // 0.475 degrees a frame
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    Place(*ground, {0.0f, 3.0f});
    Frames(10);
    EXPECT_FLOAT_EQ(tower.Angle(), 0.0f);
}

// Twice a second at speed 1: a shot every other frame of 0.25 s.
TEST_F(TowerControllerTest, CooldownRunsOnBattleTime) {
    TowerParameters parameters = MakeParameters("gun");
    // With a damage of 1 the health lost is the number of shots.
    parameters.Damage = 1.0f;
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    Build(gun, {0.0f, 0.0f});
    EnemyController& target = Place(*ground, {3.0f, 0.0f}, 1000.0f);
    // Each call returns the shots since the call before and moves the mark, so it has to be called
    // exactly once after each run of frames. The mark starts at the target's full health.
    auto shots = [&target, last = 1000.0f]() mutable {
        const float taken = last - Hp(target);
        last = Hp(target);
        return taken;
    };
    Frames(1);
    EXPECT_FLOAT_EQ(shots(), 1.0f) << "a fresh tower fires at once";
    SetTimeScale(0.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(shots(), 0.0f) << "paused";
    SetTimeScale(1.0f);
    // Eight frames are 2 s of battle time, and a shot every 0.5 s makes 4.
    Frames(8);
    EXPECT_FLOAT_EQ(shots(), 4.0f);
    SetTimeScale(2.0f);
    // At double speed a frame is worth 0.5 s, a whole cooldown, so each of the eight frames fires.
    Frames(8);
    EXPECT_FLOAT_EQ(shots(), 8.0f) << "double speed fires twice as often";
}

// The delay starts to run in the frame of the shot: 0.5 becomes 0.25, then 0, then -0.25. The hit
// needs a value below 0, so it comes in the third frame rather than the second.
TEST_F(TowerControllerTest, DelayedShotLandsWhenItsTimeRunsOut) {
    TowerParameters parameters = MakeParameters("gun");
    parameters.TimeShootDelay = 0.5f;
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    EnemyController& target = Place(*ground, {3.0f, 0.0f}, 100.0f);
    Frames(1);
    EXPECT_EQ(tower.ShootTimers(), std::vector<float>{0.25f});
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(target), 100.0f) << "exactly 0 left is not yet below 0";
    Frames(1);
    EXPECT_FLOAT_EQ(Hp(target), 90.0f);
}

TEST_F(TowerControllerTest, PoolReusesAnIdleTowerOfTheSameTemplateAndTellsAurasOfEveryMove) {
    const TowerParameters& gun = AddMachineGun(MakeParameters("gun"));
    const TowerParameters& other = AddMachineGun(MakeParameters("other"));
    Begin();
    std::vector<std::string> news;
    // Writes both aura events into one list, so their order across towers can be compared.
    struct Listener {
        std::vector<std::string>* News;
        void OnEnable(const TowerAuraEnableEvent& evt) {
            News->push_back("on " + evt.Tower().Parameters().Id);
        }
        void OnDisable(const TowerAuraDisableEvent& evt) {
            News->push_back("off " + evt.Tower().Parameters().Id);
        }
    } listener{&news};
    EventManager::Attach<TowerAuraEnableEvent>(&listener, &Listener::OnEnable);
    EventManager::Attach<TowerAuraDisableEvent>(&listener, &Listener::OnDisable);

    TowerController& built = Build(gun, {0.0f, 0.0f});
    EXPECT_EQ(units->TowersActive, std::vector<TowerController*>{&built});
    // Switching the object off is all it takes to give a tower back to the pool; the object itself
    // lives on and can be handed out again.
    built.GetGameObject().SetActive(false);
    EXPECT_EQ(units->TowersDisable, std::vector<TowerController*>{&built});
    // The idle gun must be left alone here, since a pooled tower fits only its own template.
    TowerController& otherBuilt = Build(other, {1.0f, 0.0f});
    EXPECT_NE(&otherBuilt, &built);
    EXPECT_EQ(&Build(gun, {2.0f, 0.0f}), &built);
    EXPECT_TRUE(units->TowersDisable.empty());
    // A reused tower announces itself just like a new one, hence the second "on gun".
    EXPECT_EQ(news, (std::vector<std::string>{"on gun", "off gun", "on other", "on gun"}));
    // The listener is a local attached by its address, so it must be detached before the test
    // returns. An ASSERT between Attach and this point would return early and skip it.
    EventManager::Detach<TowerAuraEnableEvent>(&listener, &Listener::OnEnable);
    EventManager::Detach<TowerAuraDisableEvent>(&listener, &Listener::OnDisable);
}

TEST_F(TowerControllerTest, ReusedTowerComesBackWithItsBaseValuesAndNoPendingShots) {
    TowerParameters parameters = MakeParameters("gun");
    // Far longer than the one frame run below, so the shot is still on its way when the tower is
    // switched off.
    parameters.TimeShootDelay = 5.0f;
    const TowerParameters& gun = AddMachineGun(parameters);
    Begin();
    TowerController& tower = Build(gun, {0.0f, 0.0f});
    Place(*ground, {3.0f, 0.0f});
    Frames(1);
    // Makes sure the cooldown is running; otherwise the zero expected below would prove nothing.
    ASSERT_GT(tower.Parameters().TimeAfterShoot, 0.0f);
    // The values are read while the tower lies in the pool, so the reset must happen on switching
    // off, not at the next build.
    tower.GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(tower.Parameters().TimeAfterShoot, 0.0f);
    // -1 stands for a barrel with no shot pending.
    EXPECT_EQ(tower.ShootTimers(), std::vector<float>{-1.0f});
    // Half a second between shots, from the fire speed of 2 shots a second.
    EXPECT_FLOAT_EQ(tower.Parameters().TimeToShoot, 0.5f);
}

TEST_F(TowerControllerTest, PreloadingMakesOnlyUnlockedTowersWithTheirEffects) {
    const TowerParameters& open = AddMachineGun(MakeParameters("open"));
    const TowerParameters& locked = AddMachineGun(MakeParameters("locked"));
    // Has to come before Begin, which is when the unlocked towers are made ahead.
    Unlock(open);
    Begin();
    // Stops the test here on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(units->TowersDisable.size(), 1u);
    EXPECT_EQ(units->TowersDisable.front()->Parameters().Id, "open");
    EXPECT_EQ(AllEffects("Spark"), 2) << "the machine gun makes its hit sparks ahead";
    const std::size_t before = units->TowersDisable.size();
    TowerController* preloaded = units->TowersDisable.front();
    EXPECT_EQ(&Build(open, {0.0f, 0.0f}), preloaded);
    EXPECT_EQ(units->TowersDisable.size(), before - 1) << "building uses the preloaded copy";
    // Being locked only keeps a tower from being made ahead; building it still works and creates
    // it on the spot.
    Build(locked, {1.0f, 0.0f});
    EXPECT_EQ(units->TowersActive.size(), 2u);
}

TEST_F(TowerControllerTest, RadiusRingShowsWhileTheTowersTileIsSelected) {
    const TowerParameters& gun = AddMachineGun(MakeParameters("gun"));
    Begin();
    // Created inactive so that the tile gets its icon and tower container through Configure before
    // it is switched on.
    GameObject& tileObject = engine.GetSceneManager().ActiveScene()->CreateGameObject("Tile", nullptr, false);
    GameObject& ico = tileObject.CreateChild("Ico");
    GameObject& towerContainer = tileObject.CreateChild("Towers");
    TileTower& tile = tileObject.AddComponentWith(std::make_unique<TileTower>(),
                                                  [this](Component& c) { c.Inject(BattleContainer()); });
    tile.Configure({&ico, &towerContainer.GetTransform()});
    tileObject.SetActive(true);
    TowerController& tower = units->CreateTower(gun.HashCode, &tile, tile.TowerContainer(), 0.0f);
    // CreateTower is given the tile but the tile must still be told of its tower, so both calls
    // are made.
    tile.SetTower(&tower);
    EXPECT_FALSE(tower.Radius().IsShown()) << "a tower placed off the menu's selection";
    EXPECT_FLOAT_EQ(tower.Radius().Radius(), 4.5f) << "the ring's line lies inside the radius";

    EventManager::Send(TileSelectedEvent(&tile));
    EXPECT_TRUE(tower.Radius().IsShown());
    // A null tile means that nothing is selected any more, and this must hide the ring.
    EventManager::Send(TileSelectedEvent(nullptr));
    EXPECT_FALSE(tower.Radius().IsShown());
    EXPECT_EQ(tower.Data().HashCode, gun.HashCode);
}

// Each stat is a pair: for damage the amount and the number of barrels, so three barrels of 10
// read {10, 3}; for the others the second number is 1. A fire speed of 0 leaves out the speed
// entry, and a tower without an aura has no aura radius.
TEST_F(TowerControllerTest, StatsShowDamageByClassSpeedAndRadiusOnlyWhereTheyApply) {
    using StatType = StatContainer::StatType;
    TowerParameters withAura = MakeParameters("aura");
    withAura.DamageType = DamageType::Energy;
    withAura.ToolsCount = 3;
    withAura.AuraRadius = 2.0f;
    TowerParameters still = MakeParameters("still");
    still.DamageType = DamageType::Universal;
    still.FireSpeed = 0.0f;
    const TowerParameters& aura = AddMachineGun(withAura);
    const TowerParameters& noSpeed = AddMachineGun(still);
    Begin();
    EXPECT_EQ(Build(aura, {0.0f, 0.0f}).GetStats(*lab),
              (StatContainer::Stats{{StatType::DamageEnergy, {10.0f, 3.0f}},
                                    {StatType::Speed, {2.0f, 1.0f}},
                                    {StatType::Radius, {5.0f, 1.0f}},
                                    {StatType::AuraRadius, {2.0f, 1.0f}}}));
    EXPECT_EQ(
        Build(noSpeed, {0.0f, 0.0f}).GetStats(*lab),
        (StatContainer::Stats{{StatType::DamageUniversal, {10.0f, 1.0f}}, {StatType::Radius, {5.0f, 1.0f}}}));
}

// Two separate failures end in the same exception: a hash that is not in the catalogue, and a
// catalogue entry with no template to build from.
TEST_F(TowerControllerTest, BuildingATowerTheCatalogueLacksSaysWhich) {
    Begin();
    EXPECT_THROW(units->CreateNewTower(12345), std::invalid_argument);
    // Added straight to the catalogue instead of through AddMachineGun, so its hash is found but
    // there is no template behind it.
    TowerParameters unseen = MakeParameters("unseen");
    EXPECT_THROW(units->CreateNewTower(towers.AddTower(unseen).HashCode), std::invalid_argument)
        << "a tower without a template";
}

} // namespace
