// Aura links between towers: who covers whom by the radius rule, the first aura of each kind, links made
// when either tower comes onto the field and cut when it leaves or its tile sets off, and the rings and icons
// that show them.
#include "tests/towers/area_fixture.h"

#include "towers/aura_effect.h"
#include "towers/aura_icons.h"
#include "towers/tile_events.h"
#include "towers/tower_abilities.h"
#include "towers/tower_radius.h"

#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks how auras tie towers together. A test sets up aura towers and guns, buys upgrades, calls
// Begin and then builds, sells or moves towers; the links show in AuraTowers, in the values
// computed from the base, and in the rings and icons. Links change at the moment of building,
// selling, locking or unlocking, so the link tests read the results at once without stepping a
// frame. The ring tests at the end drive a single AuraEffect by hand, and the pulse test steps
// frames with game time stopped.
class AuraTest : public AreaFixture {
protected:
    // An aura tower lending a damage aura of percent, its radius 3.
    const TowerParameters& AddDamageAura(const std::string& id, float percent) {
        const TowerParameters& aura = AddAreaTower(MakeAreaParameters(id));
        // Buy finds the tower's chain by the address of its record, so it needs the reference
        // AddAreaTower returned; a copy of the parameters would count as a different chain.
        Buy(aura, AbilityTypes::DamageArea, percent);
        return aura;
    }
    static std::vector<AbilityTypes> Shown(const TowerController& tower) {
        std::vector<AbilityTypes> kinds;
        for (const auto& ability : tower.AuraIconsView()->Aura()) {
            kinds.push_back(ability->Type());
        }
        return kinds;
    }
};

struct CoverCase {
    const char* name;
    Vector2 gun; // the aura tower stands at the origin, aura radius 3
    // The point (2.2, 2.2) passes both coordinate tests against 3, but its length is about 3.11,
    // so the gun there is not covered; (0, 3) lies exactly on the radius and is.
    bool covered;
};

std::ostream& operator<<(std::ostream& out, const CoverCase& c) {
    return out << c.name;
}

// The four places are each run with both values of the bool, which puts the gun up before or after
// the aura tower: eight tests.
class AuraCoverTest : public AuraTest, public testing::WithParamInterface<std::tuple<CoverCase, bool>> {};

// Whichever comes second links the two, and selling the aura tower gives back exactly the base damage.
TEST_P(AuraCoverTest, ADamageAuraRaisesTheGunInsideItsRadiusUntilItIsSold) {
    const auto& [where, gunFirst] = GetParam();
    const TowerParameters& aura = AddDamageAura("aura", 10.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    TowerController* gun = gunFirst ? &Build(gunRecord, where.gun) : nullptr;
    TowerController& source = Build(aura, {0.0f, 0.0f});
    if (!gunFirst) {
        gun = &Build(gunRecord, where.gun);
    }
    const float base = gun->ParametersBase().Damage;
    ASSERT_FLOAT_EQ(base, 10.0f);
    if (where.covered) {
        EXPECT_FLOAT_EQ(gun->Parameters().Damage, base * 1.1f);
        EXPECT_EQ(gun->Parameters().AuraTowers, std::vector<TowerController*>{&source});
        EXPECT_TRUE(gun->HasAuraEffectView()->GetGameObject().ActiveSelf()) << "the covered-tower ring";
    } else {
        EXPECT_EQ(gun->Parameters().Damage, base);
        EXPECT_TRUE(gun->Parameters().AuraTowers.empty());
        EXPECT_FALSE(gun->HasAuraEffectView()->GetGameObject().ActiveSelf());
    }

    // The sale must bring back the very same float, hence EXPECT_EQ below: dividing 11 by 1.1
    // could be off by rounding, while computing again from the base is not. An uncovered gun must
    // not change either.
    Sell(source);
    EXPECT_EQ(gun->Parameters().Damage, base) << "exactly the base, nothing left over";
    EXPECT_TRUE(gun->Parameters().AuraTowers.empty());
    EXPECT_FALSE(gun->HasAuraEffectView()->GetGameObject().ActiveSelf());
}

// Square pre-test and length: |dx| <= r, |dy| <= r and the length <= r.
INSTANTIATE_TEST_SUITE_P(Radius, AuraCoverTest,
                         testing::Combine(testing::Values(CoverCase{"Near", {2.0f, 0.0f}, true},
                                                          CoverCase{"OnTheRadius", {0.0f, 3.0f}, true},
                                                          CoverCase{"CornerOfTheSquare", {2.2f, 2.2f}, false},
                                                          CoverCase{"Beyond", {3.5f, 0.0f}, false}),
                                          testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_GunFirst" : "_AuraFirst");
                         });

TEST_F(AuraTest, ATowerWithoutAnAuraUpgradeLendsNothing) {
    const TowerParameters& plain = AddAreaTower(MakeAreaParameters("plain"));
    Buy(plain, AbilityTypes::DamageInc, 50.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    TowerController& source = Build(plain, {0.0f, 0.0f});
    TowerController& gun = Build(gunRecord, {1.0f, 0.0f});
    EXPECT_TRUE(gun.Parameters().AuraTowers.empty());
    EXPECT_EQ(gun.Parameters().Damage, 10.0f);
    EXPECT_EQ(source.AuraEffectView(), nullptr) << "no aura upgrade, no aura-source ring";
    EXPECT_NE(source.HasAuraEffectView(), nullptr) << "it can still be covered";
}

TEST_F(AuraTest, AnAuraSourceCoversItself) {
    const TowerParameters& aura = AddAreaTower(MakeAreaParameters("aura"));
    Buy(aura, AbilityTypes::RadiusArea, 20.0f);
    Begin();
    TowerController& source = Build(aura, {0.0f, 0.0f});
    EXPECT_EQ(source.Parameters().AuraTowers, std::vector<TowerController*>{&source});
    EXPECT_FLOAT_EQ(source.Parameters().RadiusFire, 3.0f) << "2.5 enlarged by its own 20 percent";
    // The search radius is worked out from the enlarged radius, so it has to be recomputed along
    // with it; the base keeps 2.5 for the next recomputation.
    EXPECT_FLOAT_EQ(source.Parameters().RadiusSearch, 3.0f + towers.RadiusSearchAdditional);
    EXPECT_FLOAT_EQ(source.ParametersBase().RadiusFire, 2.5f);
    ASSERT_NE(source.AuraEffectView(), nullptr);
    EXPECT_TRUE(source.AuraEffectView()->GetGameObject().ActiveSelf()) << "the aura-source ring";
    // A source has the source ring in place of the covered-tower ring, so code that uses either
    // view must allow for null.
    EXPECT_EQ(source.HasAuraEffectView(), nullptr);
    ASSERT_NE(source.AuraRadiusView(), nullptr);
    EXPECT_FLOAT_EQ(source.AuraRadiusView()->Radius(), 2.5f) << "aura radius 3, line width 1";
}

TEST_F(AuraTest, OfTwoAurasOfOneKindTheFirstLinkedActsAndTheOtherTakesOverWhenItIsSold) {
    const TowerParameters& weak = AddDamageAura("weak", 15.0f);
    const TowerParameters& strong = AddDamageAura("strong", 25.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    TowerController& gun = Build(gunRecord, {0.0f, 0.0f});
    TowerController& first = Build(weak, {2.0f, 0.0f});
    TowerController& second = Build(strong, {-2.0f, 0.0f});
    // The strong aura alone would give 12.5 and both together 14, so 11.5 shows that neither
    // strength nor sum counts but the order of linking.
    EXPECT_FLOAT_EQ(gun.Parameters().Damage, 11.5f) << "15 percent, never 40";
    EXPECT_EQ(gun.Parameters().AuraTowers, (std::vector<TowerController*>{&first, &second}));

    Sell(first);
    // The second aura stayed linked while it had no effect, so the sale of the first brings it in:
    // 10 * 1.25 = 12.5.
    EXPECT_FLOAT_EQ(gun.Parameters().Damage, 12.5f);
    Sell(second);
    EXPECT_EQ(gun.Parameters().Damage, 10.0f);
}

TEST_F(AuraTest, ABorrowedArmorPenetrationGoesWithTheHitsAndLeavesWithItsAura) {
    const TowerParameters& aura = AddAreaTower(MakeAreaParameters("aura"));
    Buy(aura, AbilityTypes::ArmorPenetrationArea, 0.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    TowerController& source = Build(aura, {0.0f, 0.0f});
    TowerController& gun = Build(gunRecord, {1.0f, 0.0f});
    ASSERT_EQ(gun.Parameters().Abilities.size(), 1u);
    EXPECT_EQ(gun.Parameters().Abilities[0], source.ParametersBase().Abilities[0]) << "shared, not copied";
    Sell(source);
    EXPECT_TRUE(gun.Parameters().Abilities.empty());
}

// An aura tower lends its own upgrades only: what it borrows itself would outlive the tower it came from.
TEST_F(AuraTest, AurasDoNotPassOnFromOneAuraTowerToTheNext) {
    const TowerParameters& far = AddAreaTower(MakeAreaParameters("far"));
    Buy(far, AbilityTypes::ArmorPenetrationArea, 0.0f);
    const TowerParameters& near = AddDamageAura("near", 10.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    Build(far, {0.0f, 0.0f});
    // At 3 the middle tower is exactly on the far tower's radius and borrows from it. The gun is 2
    // from the middle tower and 5 from the far one, so the penetration could reach it only by
    // being passed on.
    TowerController& middle = Build(near, {3.0f, 0.0f});
    TowerController& gun = Build(gunRecord, {5.0f, 0.0f}); // covered by the middle tower only
    ASSERT_EQ(middle.Parameters().Abilities.size(), 2u) << "the middle tower borrows the penetration";
    EXPECT_EQ(gun.Parameters().AuraTowers, std::vector<TowerController*>{&middle});
    EXPECT_TRUE(gun.Parameters().Abilities.empty());
    EXPECT_EQ(Shown(gun), std::vector<AbilityTypes>{AbilityTypes::DamageArea});
}

// A platform that sets off takes its tower out of every aura; at rest it links with what is around it now.
TEST_F(AuraTest, ALockedTileCutsEveryLinkAndUnlockingLinksWhereTheTowerNowStands) {
    const TowerParameters& damage = AddDamageAura("damage", 10.0f);
    const TowerParameters& speed = AddAreaTower(MakeAreaParameters("speed"));
    Buy(speed, AbilityTypes::SpeedArea, 50.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    // The two sources stand 6 apart, each with aura radius 3. The tile at 2 is in reach of the
    // first and 4 away from the second; moved to 4, it is the other way round.
    TowerController& damageTower = Build(damage, {0.0f, 0.0f});
    TowerController& speedTower = Build(speed, {6.0f, 0.0f});
    TileTower& tile = AddTile({2.0f, 0.0f});
    TowerController& gun = BuildOnTile(gunRecord, tile);
    ASSERT_EQ(gun.Parameters().AuraTowers, std::vector<TowerController*>{&damageTower});

    tile.LockHandling();
    EXPECT_TRUE(gun.Parameters().AuraTowers.empty());
    EXPECT_EQ(gun.Parameters().Damage, 10.0f);
    // The gun is built in the tile's container and so moves with the tile. It moves while locked,
    // and the links are made from the position it has at unlocking.
    tile.Transform().SetLocalPosition(Vector3(Vector2{4.0f, 0.0f}));
    tile.ActiveHandling();
    EXPECT_EQ(gun.Parameters().AuraTowers, std::vector<TowerController*>{&speedTower});
    // The damage aura, now 4 away, is not picked up again. The speed aura raises the fire speed by
    // half to 3, and the time between shots has to follow as its inverse.
    EXPECT_EQ(gun.Parameters().Damage, 10.0f);
    EXPECT_FLOAT_EQ(gun.Parameters().FireSpeed, 3.0f);
    EXPECT_FLOAT_EQ(gun.Parameters().TimeToShoot, 1.0f / 3.0f);
}

TEST_F(AuraTest, AnAuraSourceOnALockedTileLeavesItsNeighboursAndItselfUntilItIsUnlocked) {
    const TowerParameters& aura = AddAreaTower(MakeAreaParameters("aura"));
    Buy(aura, AbilityTypes::RadiusArea, 20.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    TileTower& tile = AddTile({0.0f, 0.0f});
    TowerController& source = BuildOnTile(aura, tile);
    TowerController& gun = Build(gunRecord, {2.0f, 0.0f});
    ASSERT_FLOAT_EQ(gun.Parameters().RadiusFire, 6.0f);

    tile.LockHandling();
    // The lock cuts links both ways: the gun falls from 6 to 5, and the source loses the link to
    // itself, so its own radius returns from 3 to 2.5.
    EXPECT_FLOAT_EQ(gun.Parameters().RadiusFire, 5.0f);
    EXPECT_TRUE(source.Parameters().AuraTowers.empty());
    EXPECT_FLOAT_EQ(source.Parameters().RadiusFire, 2.5f);
    tile.ActiveHandling();
    EXPECT_FLOAT_EQ(gun.Parameters().RadiusFire, 6.0f);
    EXPECT_EQ(source.Parameters().AuraTowers, std::vector<TowerController*>{&source});

    // Selecting the tile shows both of the source's radii; deselecting closes them.
    ASSERT_NE(source.AuraRadiusView(), nullptr);
    EXPECT_FALSE(source.AuraRadiusView()->IsShown());
    EventManager::Send(TileSelectedEvent(&tile));
    EXPECT_TRUE(source.AuraRadiusView()->IsShown());
    EXPECT_TRUE(source.Radius().IsShown());
    EventManager::Send(TileSelectedEvent(nullptr));
    EXPECT_FALSE(source.AuraRadiusView()->IsShown());
}

// A range ring already drawn is drawn again at the radius an aura gives, and back when the aura goes.
TEST_F(AuraTest, ARangeRingFollowsTheRadiusAnAuraGives) {
    const TowerParameters& aura = AddAreaTower(MakeAreaParameters("aura"));
    Buy(aura, AbilityTypes::RadiusArea, 20.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    TowerController& gun = Build(gunRecord, {2.0f, 0.0f});
    EventManager::Send(TileSelectedEvent(nullptr)); // draws every ring, closed
    // The distance of the first point from the ring's centre gives the radius as drawn, not as
    // stored. With no points it gives 0, so a ring not yet drawn fails the comparison.
    const auto drawnRadius = [&gun] {
        const std::vector<Vector2>& points = gun.Radius().Points();
        return points.empty() ? 0.0f : points.front().Magnitude();
    };
    const float half = gun.Radius().Width() / 2.0f;
    ASSERT_NEAR(drawnRadius(), 5.0f - half, 1e-4f);
    TowerController& source = Build(aura, {0.0f, 0.0f});
    ASSERT_FLOAT_EQ(gun.Parameters().RadiusFire, 6.0f);
    // No selection event was sent since the first drawing, so the change of the parameters itself
    // must have caused the redraw.
    EXPECT_NEAR(drawnRadius(), 6.0f - half, 1e-4f);
    Sell(source);
    EXPECT_NEAR(drawnRadius(), 5.0f - half, 1e-4f);
}

// One icon per aura kind, in the order the auras were linked, laid out in a row centred on the tower and
// shown while the tower's tile is selected.
TEST_F(AuraTest, AuraIconsNameEachKindOnceInARowCentredOnTheTower) {
    const TowerParameters& first = AddAreaTower(MakeAreaParameters("first"));
    Buy(first, AbilityTypes::DamageArea, 10.0f);
    Buy(first, AbilityTypes::ArmorPenetrationArea, 0.0f);
    const TowerParameters& second = AddAreaTower(MakeAreaParameters("second"));
    Buy(second, AbilityTypes::SpeedArea, 50.0f);
    Buy(second, AbilityTypes::DamageArea, 30.0f);
    const TowerParameters& gunRecord = AddAuraGun(MakeParameters("gun"));
    Begin();
    TileTower& tile = AddTile({0.0f, 0.0f});
    TowerController& gun = BuildOnTile(gunRecord, tile);
    Build(first, {1.0f, 0.0f});
    TowerController& secondTower = Build(second, {-1.0f, 0.0f});
    EXPECT_EQ(Shown(gun),
              (std::vector<AbilityTypes>{AbilityTypes::DamageArea, AbilityTypes::ArmorPenetrationArea,
                                         AbilityTypes::SpeedArea}));
    const Transform& row = gun.AuraIconsView()->GetGameObject().GetTransform();
    const auto icon = [&row](const char* name) -> const GameObject& {
        return row.Find(name)->GetGameObject();
    };
    // Icons stand 0.54 apart around 0. With n of them the one at index i is at (i - (n - 1) / 2) *
    // 0.54: -0.54, 0 and 0.54 for three, -0.27 and 0.27 for two.
    EXPECT_EQ(icon("DamageAura").GetTransform().LocalPosition(), Vector3(-0.54f, 0.0f, 0.0f));
    EXPECT_EQ(icon("ArmorAura").GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(icon("SpeedAura").GetTransform().LocalPosition(), Vector3(0.54f, 0.0f, 0.0f));
    EXPECT_FALSE(icon("RadiusAura").ActiveSelf());
    // The icon's own flag is on although the row that holds it is still hidden; selecting the tile
    // switches the row.
    EXPECT_TRUE(icon("SpeedAura").ActiveSelf());

    EXPECT_FALSE(row.GetGameObject().ActiveSelf()) << "hidden until the tile is selected";
    EventManager::Send(TileSelectedEvent(&tile));
    EXPECT_TRUE(row.GetGameObject().ActiveSelf());
    EventManager::Send(TileSelectedEvent(nullptr));
    EXPECT_FALSE(row.GetGameObject().ActiveSelf());

    // The speed aura goes with its tower, but damage stays because the first tower lends it too;
    // the two icons left are centred again.
    Sell(secondTower);
    EXPECT_EQ(Shown(gun),
              (std::vector<AbilityTypes>{AbilityTypes::DamageArea, AbilityTypes::ArmorPenetrationArea}));
    EXPECT_EQ(icon("DamageAura").GetTransform().LocalPosition(), Vector3(-0.27f, 0.0f, 0.0f));
    EXPECT_FALSE(icon("SpeedAura").ActiveSelf());
}

class AuraEffectTest : public AreaFixture {
protected:
    // Leaves the line and the pulse in the fixture's fields, so a second ring would replace them.
    // Configure comes after the parts exist and before the first Set.
    AuraEffect& MakeRing(float width, float thetaScale) {
        GameObject& object = engine.GetSceneManager().ActiveScene()->CreateGameObject("Ring", nullptr, false);
        line = &object.AddComponent<LineRenderer>();
        line->SetStartColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
        pulse = &object.CreateChild("Pulse").GetTransform();
        AuraEffect::Settings settings;
        settings.LineRenderer = line;
        settings.Width = width;
        settings.ThetaScale = thetaScale;
        settings.Aura = pulse;
        // Over one second the alpha runs from 0 to 1 and the scale from 0 to 2. At 0.25 seconds
        // they are 0.25 and 0.5, so one curve cannot be mistaken for the other.
        settings.AlphaCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        settings.SiveCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
        AuraEffect& effect = object.AddComponent<AuraEffect>();
        effect.Configure(settings);
        return effect;
    }
    LineRenderer* line = nullptr;
    Transform* pulse = nullptr;
};

// n = 1 / thetaScale points, the first a step past angle 0, the line lying inside the radius.
TEST_F(AuraEffectTest, TheSourceRingHasAPointEveryThetaStepInsideTheAuraRadius) {
    Begin();
    AuraEffect& ring = MakeRing(0.2f, 0.25f);
    ring.Set(3.0f);
    // 1 / 0.25 = 4 points, a quarter turn apart, at radius 3 - 0.2 / 2 = 2.9. Since the first is
    // one step past angle 0, the list starts at the top and ends on the right.
    ASSERT_EQ(line->PositionCount(), 4);
    const std::vector<Vector3> expected = {{0.0f, 2.9f}, {-2.9f, 0.0f}, {0.0f, -2.9f}, {2.9f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, expected[static_cast<std::size_t>(i)].x, 1e-5f) << i;
        EXPECT_NEAR(line->GetPosition(i).y, expected[static_cast<std::size_t>(i)].y, 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.2f);
    EXPECT_FLOAT_EQ(line->EndWidth(), 0.2f);
    EXPECT_TRUE(ring.GetGameObject().ActiveSelf());

    ring.Set(4.0f);
    // The last point is the full turn, on the positive x axis, so its x is the radius drawn: 4 -
    // 0.1 = 3.9.
    EXPECT_NEAR(line->GetPosition(3).x, 3.9f, 1e-5f) << "a new radius draws the ring again";
}

TEST_F(AuraEffectTest, TheCoveredRingShowsWhileAnyAuraCoversAndIsDrawnOnce) {
    const TowerParameters& aura = AddAreaTower(MakeAreaParameters("aura"));
    Begin();
    TowerController* someone = &Build(aura, {0.0f, 0.0f});
    AuraEffect& ring = MakeRing(0.5f, 0.01f);
    ring.Set(std::vector<TowerController*>{someone});
    ASSERT_EQ(line->PositionCount(), 100);
    // Point 99 is the full turn: 1 - 0.5 / 2 = 0.75. Shrinking again on the second Set would give
    // 0.5.
    EXPECT_NEAR(line->GetPosition(99).x, 0.75f, 1e-5f) << "radius 1 less half the width";
    ring.Set(std::vector<TowerController*>{someone, someone});
    EXPECT_NEAR(line->GetPosition(99).x, 0.75f, 1e-5f) << "not shrunk again";
    EXPECT_TRUE(ring.GetGameObject().ActiveSelf());
    ring.Set(std::vector<TowerController*>{});
    EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
}

// The pulse runs on unscaled time: a paused battle still sees it beat, and it beats again and again.
TEST_F(AuraEffectTest, ThePulseFollowsItsCurvesOnUnscaledTimeAndRepeats) {
    Begin();
    AuraEffect& ring = MakeRing(0.2f, 0.25f);
    ring.Set(2.0f);
    EXPECT_EQ(pulse->LocalScale(), Vector3(0.0f, 0.0f, 1.0f));
    // Stopping game time leaves unscaled time running, so a pulse tied to scaled time would stay
    // at 0 here.
    SetTimeScale(0.0f);
    Frames(1); // a quarter second
    EXPECT_FLOAT_EQ(ring.Time(), 0.25f);
    EXPECT_NEAR(pulse->LocalScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(pulse->LocalScale().y, 0.5f, 1e-5f);
    EXPECT_NEAR(line->StartColor().a, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(line->EndColor().r, 0.2f) << "the colour stays, only its alpha beats";
    // Six quarter seconds in all make 1.5, which wraps to 0.5 on the one-second curves, so the
    // scale is 1. A pulse that stopped at its end would show 2.
    Frames(5);
    EXPECT_NEAR(pulse->LocalScale().x, 1.0f, 1e-5f) << "1.5 seconds: half way through the second beat";
}

TEST_F(AuraEffectTest, ARingWithoutItsPartsSaysWhatIsMissing) {
    Begin();
    GameObject& object = engine.GetSceneManager().ActiveScene()->CreateGameObject("Bare", nullptr, false);
    AuraEffect& effect = object.AddComponent<AuraEffect>();
    // Adding the component alone is accepted; the parts are checked in Configure, so the error
    // comes before Set could draw with them.
    EXPECT_THROW(effect.Configure({}), std::invalid_argument);
}

} // namespace
