// The laser tower: who its beams go to, when they end and are replaced, how hard and how often they hit,
// how they share the tower's damage, its glows and its hum, and what it makes ahead.
#include "tests/towers/laser_fixture.h"

#include "core/saver.h"
#include "progression/update_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Places enemies by hand around laser towers, runs a counted number of frames and reads the result
// from hit points, beam lists, line widths, sounds and effect counts. A frame here is a quarter
// second, so a fire speed of four ticks on each frame and one of two on every other. AddLaser must
// register the templates before the battle begins. A tower makes its beam on one frame and the
// beam first runs on the next, so its first tick shows after two frames. The parameterised
// fixtures below add only their cases to this one.
class LaserTowerTest : public LaserFixture {
protected:
    void SetUp() override {
        LaserFixture::SetUp();
        walker = &AddKind("walker", EnemyType::Ground, 0.0f, 0.0f, 0.0f);
        // Heavier ballistic armour puts it in the energy class, the laser's own.
        tank = &AddKind("tank", EnemyType::Ground, 50.0f, 0.0f, 0.0f);
        flyer = &AddKind("flyer", EnemyType::Air, 0.0f, 0.0f, 0.0f);
    }

    // The hit points an enemy lost in each of `count` frames.
    std::vector<float> TicksOver(const EnemyController& enemy, int count) {
        std::vector<float> ticks;
        // Read before the first frame, so the first entry is that frame's loss alone; a frame
        // without a tick gives zero.
        float last = Hp(enemy);
        for (int i = 0; i < count; ++i) {
            Frames(1);
            ticks.push_back(last - Hp(enemy));
            last = Hp(enemy);
        }
        return ticks;
    }

    const EnemyKind* walker = nullptr;
    const EnemyKind* tank = nullptr;
    const EnemyKind* flyer = nullptr;
};

TEST_F(LaserTowerTest, ThreeBeamsTakeTwoEnemiesAndAThirdInTheFrameItEntersTheRange) {
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.ToolsCount = 3;
    const TowerParameters& laser = AddLaser(parameters);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& first = Place(*walker, {1.0f, 0.0f});
    EnemyController& second = Place(*walker, {0.0f, 2.0f});
    EnemyController& third = Place(*walker, {9.0f, 0.0f});
    Frames(1);
    // The third enemy stands at 9, out of range, so one of the three beams stays unused rather
    // than doubling up on a target.
    EXPECT_EQ(BeamTargets(tower), (std::vector<const EnemyController*>{&first, &second}));
    EXPECT_EQ(units->LasersActive.size(), 2u);

    third.Transform().SetLocalPosition(Vector3(Vector2{3.0f, 0.0f}));
    Frames(1);
    // The new beam joins at the end; the first two keep their enemies and their places.
    EXPECT_EQ(BeamTargets(tower), (std::vector<const EnemyController*>{&first, &second, &third}));
    EXPECT_EQ(units->LasersActive.size(), 3u);
}

// Inside a type the laser's own energy class comes first, nearest first, then any class; air comes only
// after every ground enemy in range is taken.
TEST_F(LaserTowerTest, BeamsGoToTheOwnClassFirstThenAnyClassTypeByType) {
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.ToolsCount = 4;
    const TowerParameters& laser = AddLaser(parameters);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    // Placed nearest of all, to show that distance does not lift an air enemy over ground ones;
    // the far tank is placed before the near one so that placing order cannot explain the result.
    EnemyController& air = Place(*flyer, {0.5f, 0.0f});
    EnemyController& nearWalker = Place(*walker, {1.0f, 0.0f});
    EnemyController& farTank = Place(*tank, {4.0f, 0.0f});
    EnemyController& nearTank = Place(*tank, {2.0f, 0.0f});
    Frames(1);
    // Energy tanks at 2 and 4 come first by distance, then the walker at 1 from the any-class
    // pass, then the flyer at 0.5.
    EXPECT_EQ(tower.Enemies(), (std::vector<EnemyController*>{&nearTank, &farTank, &nearWalker, &air}));
}

TEST_F(LaserTowerTest, BeamLeavesTheEmitterAndEndsOnTheEnemysCentre) {
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser"));
    Begin();
    LaserTower& tower = BuildLaser(laser, {1.0f, 1.0f});
    EnemyController& enemy = Place(*walker, {3.0f, 1.0f});
    // One frame to make the beam and one for it to run and set its line.
    Frames(2);
    ASSERT_EQ(tower.Lasers().size(), 1u);
    const LineRenderer& line = tower.Lasers().front()->Line();
    // The tower at (1, 1) plus the emitter offset (0, 0.5).
    EXPECT_EQ(line.GetPosition(0), Vector3(Vector2{1.0f, 1.5f}));
    EXPECT_EQ(line.GetPosition(1), Vector3(enemy.CenterPos()));
}

struct EndCase {
    const char* Name;
    bool Dies; // else it walks out of the radius
};

class LaserBeamEndTest : public LaserTowerTest, public testing::WithParamInterface<EndCase> {};

// The beam ends on the frame after its enemy went, and the tower takes the next enemy on the frame after.
TEST_P(LaserBeamEndTest, BeamEndsWhenItsEnemyDiesOrLeavesAndTheSlotIsRefilled) {
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser"));
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& first = Place(*walker, {1.0f, 0.0f});
    EnemyController& next = Place(*walker, {3.0f, 0.0f});
    // With a single beam the nearer enemy is taken and the other waits in range as the
    // replacement.
    Frames(2);
    ASSERT_EQ(BeamTargets(tower), std::vector<const EnemyController*>{&first});
    // Held from before the end, because the tower drops the beam from its list; the object is only
    // switched off, so the reference can still be read.
    LaserController& beam = *tower.Lasers().front();
    if (GetParam().Dies) {
        ASSERT_FALSE(first.TakeDamage(1e4f, DamageType::Universal)) << "another tower kills it";
    } else {
        first.Transform().SetLocalPosition(Vector3(Vector2{8.0f, 0.0f}));
    }
    Frames(1);
    EXPECT_FALSE(beam.GetGameObject().ActiveSelf());
    // Both lists are empty for one frame: the slot is freed here and filled only on the next, even
    // though another enemy is already in range.
    EXPECT_TRUE(tower.Lasers().empty());
    EXPECT_TRUE(tower.Enemies().empty());
    Frames(1);
    EXPECT_EQ(BeamTargets(tower), std::vector<const EnemyController*>{&next});
    EXPECT_EQ(units->LasersActive.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Laser, LaserBeamEndTest,
                         testing::Values(EndCase{"Dies", true}, EndCase{"Leaves", false}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.Name);
                         });

// A beam made by the tower first runs on the next frame.
TEST_F(LaserTowerTest, FirstTickOnTheBeamsFirstFrameThenOneEveryFireSpeedPeriod) {
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser")); // two ticks a second
    Begin();
    BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& enemy = Place(*walker, {1.0f, 0.0f});
    Frames(1); // the tower makes the beam
    // Two ticks a second are half a second apart, which is two frames, so each tick of 10 is
    // followed by a frame of nothing.
    EXPECT_EQ(TicksOver(enemy, 6), (std::vector<float>{10.0f, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f}));
}

TEST_F(LaserTowerTest, DamageCurveFromHalfToDoubleOverThreeSeconds) {
    LaserSetup setup;
    // The factor rises by 0.5 a second: 0.625 at a quarter second, 1.25 at one and a half, and 2
    // from three seconds on.
    setup.DamageCurve = Curve::Linear(0.0f, 0.5f, 3.0f, 2.0f);
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.FireSpeed = 4.0f; // a tick every frame
    const TowerParameters& laser = AddLaser(parameters, setup);
    Begin();
    BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& enemy = Place(*walker, {1.0f, 0.0f}, 1e4f);
    Frames(1);
    const std::vector<float> ticks = TicksOver(enemy, 16);
    // The first tick comes a quarter second into the beam's life.
    EXPECT_NEAR(ticks.front(), 10.0f * 0.625f, 1e-3f);
    // Tick i falls at (i + 1) quarter seconds, so index 11 is the one at three seconds and the
    // last that still grows.
    for (std::size_t i = 1; i < 12; ++i) {
        EXPECT_GT(ticks[i], ticks[i - 1]) << i;
    }
    for (std::size_t i = 12; i < ticks.size(); ++i) {
        EXPECT_FLOAT_EQ(ticks[i], 20.0f) << i;
    }
}

TEST_F(LaserTowerTest, CurveValueOfZeroOrBelowKeepsThePreviousTickDamage) {
    LaserSetup setup;
    // An infinite tangent makes the curve hold a key's value until the next key, with no slope
    // between them.
    const float step = std::numeric_limits<float>::infinity();
    setup.DamageCurve =
        Curve({{0.0f, 1.5f, 0.0f, step}, {1.0f, 0.0f, 0.0f, step}, {2.0f, -1.0f, 0.0f, 0.0f}});
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.FireSpeed = 4.0f;
    const TowerParameters& laser = AddLaser(parameters, setup);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& enemy = Place(*walker, {1.0f, 0.0f}, 1e4f);
    Frames(1);
    // Twelve ticks reach three seconds: three read 1.5, the next four read 0 and the rest read -1,
    // yet all deal 10 x 1.5 = 15.
    for (float taken : TicksOver(enemy, 12)) {
        EXPECT_FLOAT_EQ(taken, 15.0f);
    }
    EXPECT_FLOAT_EQ(tower.Lasers().front()->WidthDamageCoef(), 1.5f) << "the width keeps the last factor too";
}

// The width does not fall as an even split would: two beams have 0.75 each, not 0.5, and three
// have 0.6. Tick stays at the full damage in the cases below.
struct ShareCase {
    int Beams;
    float Width;
    float Tick;
};

class LaserShareTest : public LaserTowerTest, public testing::WithParamInterface<ShareCase> {};

// The share is written to each beam, but a positive damage curve sets every tick from the start damage again.
TEST_P(LaserShareTest, BeamsSharingTheDamageThinWhileThePositiveCurveKeepsTheirTicks) {
    const ShareCase& c = GetParam();
    LaserSetup setup;
    setup.DecreaseDamageByCount = true;
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.ToolsCount = 3;
    parameters.Damage = 12.0f;
    parameters.FireSpeed = 4.0f;
    const TowerParameters& laser = AddLaser(parameters, setup);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    std::vector<EnemyController*> targets;
    for (int i = 0; i < c.Beams; ++i) {
        targets.push_back(&Place(*walker, {1.0f + static_cast<float>(i), 0.0f}, 1e4f));
    }
    Frames(2);
    ASSERT_EQ(tower.Lasers().size(), static_cast<std::size_t>(c.Beams));
    for (const EnemyController* enemy : targets) {
        EXPECT_FLOAT_EQ(Hp(*enemy), 1e4f - c.Tick);
    }
    // Both curves are constant at 1 here, so the line's width is the share factor alone.
    for (const LaserController* beam : tower.Lasers()) {
        EXPECT_FLOAT_EQ(beam->WidthDamageCountCoef(), c.Width);
        EXPECT_FLOAT_EQ(beam->Line().WidthMultiplier(), c.Width);
    }
}

INSTANTIATE_TEST_SUITE_P(Laser, LaserShareTest,
                         testing::Values(ShareCase{1, 1.0f, 12.0f}, ShareCase{2, 0.75f, 12.0f},
                                         ShareCase{3, 0.6f, 12.0f}),
                         [](const testing::TestParamInfo<ShareCase>& info) {
                             return std::to_string(info.param.Beams) + "Beams";
                         });

TEST_F(LaserTowerTest, BeamLeftAloneTakesTheWholeDamageAgain) {
    LaserSetup setup;
    setup.DecreaseDamageByCount = true;
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.ToolsCount = 2;
    parameters.Damage = 12.0f;
    parameters.FireSpeed = 4.0f;
    const TowerParameters& laser = AddLaser(parameters, setup);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& stays = Place(*walker, {1.0f, 0.0f}, 1e4f);
    EnemyController& leaves = Place(*walker, {2.0f, 0.0f}, 1e4f);
    Frames(2);
    leaves.Transform().SetLocalPosition(Vector3(Vector2{9.0f, 0.0f}));
    Frames(1);
    ASSERT_EQ(BeamTargets(tower), std::vector<const EnemyController*>{&stays});
    EXPECT_EQ(TicksOver(stays, 2), (std::vector<float>{12.0f, 12.0f}));
    // Back from 0.75 to 1, so the factor follows the beams now on and not the number the tower
    // could have.
    EXPECT_FLOAT_EQ(tower.Lasers().front()->WidthDamageCountCoef(), 1.0f);
}

TEST_F(LaserTowerTest, HumPlaysWhileABeamIsOnAndFadesWhenTheLastEnds) {
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.ToolsCount = 2;
    const TowerParameters& laser = AddLaser(parameters);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    // Held by reference, so each check below reads the state the tower's hum has at that moment.
    const AudioInstance& hum = tower.LaserSound();
    EXPECT_EQ(hum.Path(), Hum);
    Frames(1);
    EXPECT_EQ(hum.Playback(), AudioPlayback::Stopped) << "nothing in range";

    EnemyController& first = Place(*walker, {1.0f, 0.0f});
    EnemyController& second = Place(*walker, {2.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(hum.Playback(), AudioPlayback::Playing);
    EXPECT_EQ(std::count(audio->OneShots().begin(), audio->OneShots().end(), Impact), 2) << "one per beam";

    first.Transform().SetLocalPosition(Vector3(Vector2{9.0f, 0.0f}));
    Frames(1);
    EXPECT_EQ(hum.Playback(), AudioPlayback::Playing) << "one beam is still on";
    second.Transform().SetLocalPosition(Vector3(Vector2{9.0f, 1.0f}));
    Frames(1);
    EXPECT_EQ(hum.Playback(), AudioPlayback::FadingOut);

    first.Transform().SetLocalPosition(Vector3(Vector2{1.0f, 0.0f}));
    // One frame is enough for the restart, as the slots were freed on the frame before.
    Frames(1);
    EXPECT_EQ(hum.Playback(), AudioPlayback::Playing) << "a new beam starts it again";
}

TEST_F(LaserTowerTest, HumIsCutAndReleasedWithTheTower) {
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser"));
    Begin();
    // Taken before the build because other sounds of the battle already exist; the tower must add
    // exactly one.
    const int before = audio->InstanceCount();
    BuildLaser(laser, {0.0f, 0.0f});
    Place(*walker, {1.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(audio->InstanceCount(), before + 1);
    LeaveToMainMenu();
    EXPECT_EQ(audio->InstanceCount(), 0) << "the hum goes with the battle, as does the HUD's counter sound";
}

TEST_F(LaserTowerTest, SoldTowersBeamsEndOnTheirNextFrame) {
    TowerParameters parameters = MakeLaserParameters("laser");
    parameters.ToolsCount = 2;
    const TowerParameters& laser = AddLaser(parameters);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& first = Place(*walker, {1.0f, 0.0f});
    Place(*walker, {2.0f, 0.0f});
    Frames(2);
    ASSERT_EQ(units->LasersActive.size(), 2u);
    // Read after the beam has already hit, so the later comparison would show any further tick.
    const float hp = Hp(first);

    // Switching the tower off stands for the sale. The hum begins to fade at once, without a
    // frame, while the beams stay active until they next run.
    tower.GetGameObject().SetActive(false);
    EXPECT_EQ(tower.LaserSound().Playback(), AudioPlayback::FadingOut);
    Frames(1);
    EXPECT_TRUE(units->LasersActive.empty());
    EXPECT_EQ(units->LasersDisable.size(), 2u);
    EXPECT_FLOAT_EQ(Hp(first), hp) << "no tick after the sale";
}

// The pool hands the sold tower out again before its old beams ran: they must not stay on beside the new
// tower's own.
TEST_F(LaserTowerTest, TowerSoldAndBuiltAgainInOneFrameKeepsOneBeamPerEnemy) {
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser"));
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& enemy = Place(*walker, {1.0f, 0.0f}, 1e4f);
    Frames(2);
    tower.GetGameObject().SetActive(false);
    // No frame runs between the sale and this build, so the old beam is still active when the
    // tower returns.
    LaserTower& again = BuildLaser(laser, {0.0f, 0.0f});
    // Without this the test would prove nothing: a second tower object would not carry the first
    // one's leftovers.
    ASSERT_EQ(&again, &tower);
    Frames(2);
    EXPECT_EQ(units->LasersActive.size(), 1u);
    EXPECT_EQ(BeamTargets(again), std::vector<const EnemyController*>{&enemy});
    EXPECT_EQ(again.Enemies(), std::vector<EnemyController*>{&enemy});
}

TEST_F(LaserTowerTest, EmitterGlowsComeEveryIntervalWhileBeamsAreOnAndNotWhilePaused) {
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser")); // a glow every half second
    Begin();
    LaserTower& tower = BuildLaser(laser, {2.0f, 0.0f});
    Frames(4);
    EXPECT_EQ(ActiveEffects("Glow"), 0) << "no beam, no glow";
    Place(*walker, {3.0f, 0.0f}, 1e4f);
    // Six frames are one and a half seconds, which at one glow per half second makes three; none
    // has ended, as each lasts 100 seconds.
    Frames(6);
    EXPECT_EQ(ActiveEffects("Glow"), 3);
    for (const ExplosionController* glow : units->ExplosionActive) {
        if (glow->Id() == "Glow") {
            EXPECT_EQ(glow->Transform().LocalPosition(), Vector3(tower.ToolPos()));
        }
    }
    // The fourth glow falls due as time stops. With the scale at zero no further interval passes,
    // so five more frames add just that one.
    SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(ActiveEffects("Glow"), 4) << "only the glow that was due";
}

TEST_F(LaserTowerTest, BeamEndSparksFollowTheEnemyAndScaleWithTheBeam) {
    LaserSetup setup;
    setup.WidthCurve = Curve::Constant(0.5f);
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser"), setup);
    Begin();
    LaserTower& tower = BuildLaser(laser, {0.0f, 0.0f});
    EnemyController& enemy = Place(*walker, {2.0f, 0.0f}, 1e4f);
    Frames(3);
    // Moved after sparks exist, so the check covers old sparks that must follow and not only ones
    // made at the new place.
    enemy.Transform().SetLocalPosition(Vector3(Vector2{1.0f, 1.0f}));
    Frames(1);
    const LaserController& beam = *tower.Lasers().front();
    ASSERT_FALSE(beam.Vfx().empty());
    for (const ExplosionController* spark : beam.Vfx()) {
        EXPECT_EQ(spark->Transform().LocalPosition(), Vector3(enemy.CenterPos()));
        // The spark keeps 0.7 of its size and the other 0.3 follows the width: at 0.5 it comes to
        // 0.85, where the line itself would be halved.
        EXPECT_FLOAT_EQ(spark->Transform().LocalScale().x, 0.7f + 0.3f * 0.5f);
    }
}

struct PreLoadCase {
    const char* Name;
    bool OwnsTeleportation;
    int TeleportFlashes;
};

class LaserPreLoadTest : public LaserTowerTest, public testing::WithParamInterface<PreLoadCase> {};

TEST_P(LaserPreLoadTest, PreloadMakesGlowsBeamsWithTheirSparksAndTeleportFlashesOnlyForTheUpgrade) {
    const TowerParameters& laser = AddLaser(MakeLaserParameters("laser"));
    Unlock(laser);
    if (GetParam().OwnsTeleportation) {
        auto teleport = std::make_shared<UpdateData>();
        teleport->Setting.Type = AbilityTypes::Teleportation;
        teleport->Setting.Values = {2.0f};
        teleport->Init(HashCode("laser_teleport"));
        updates.Updates.back().Updates.push_back(teleport);
        // Ownership is the saved list of hash codes; it has to be written before the battle
        // begins, when the tower's effects are made ahead.
        Saver::Save(Saver::UPDATES_LIST, std::vector<int>{teleport->HashCode});
    }
    Begin();
    EXPECT_EQ(units->LasersDisable.size(), 1u);
    // Every glow that can be alive at once: a 100 s clip, one every 0.5 s, one more and one ending.
    EXPECT_EQ(AllEffects("Glow"), 202);
    EXPECT_EQ(AllEffects("BeamEnd"), 3);
    EXPECT_EQ(AllEffects("TeleportVfx"), GetParam().TeleportFlashes);
}

INSTANTIATE_TEST_SUITE_P(Laser, LaserPreLoadTest,
                         testing::Values(PreLoadCase{"NoUpgrade", false, 0},
                                         PreLoadCase{"Teleportation", true, 2}),
                         [](const testing::TestParamInfo<PreLoadCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
