// How a tower's values come about: the editor values, the level's balance coefficient, the chain's bought
// lab upgrades folded in once at creation, and the auras of neighbouring towers laid on top of that base.
#pragma once

#include "battle/tower_balance_spesial.h"
#include "progression/ability_types.h"

#include <cstdint>
#include <memory>
#include <vector>

class TowerAbilities;
class TowerGroupsDatabase;
class UpdateData;
struct TowerParameters;

class TowerValues {
public:
    using Abilities = std::vector<std::shared_ptr<TowerAbilities>>;

    // The DamageCoef of the first entry for the tower; 1 when the level has none.
    static float GetSpecialBalanceDamageCoef(const std::vector<TowerBalanceSpesial>& balance,
                                             std::int32_t towerHashCode);

    // The base values of a new tower: fresh run-time lists, one ability per upgrade in order, damage scaled
    // by the balance coefficient, then DamageInc, SpeedInc, RadiusInc and RadiusAreaInc multiplied in one
    // after another. The area tower scales its poison values instead and uses SetAreaTowerAbilities.
    static void SetTowerAbilities(TowerParameters& parameters, const std::vector<const UpdateData*>& updates,
                                  float balanceDamageCoef);
    // The area tower's base values: the same lists, the balance coefficient on the poison damage, and
    // PoisonTimeInc (poison damage and time alike, so the damage per second stays), DamageInc (poison
    // damage), RadiusInc and RadiusAreaInc.
    static void SetAreaTowerAbilities(TowerParameters& parameters,
                                      const std::vector<const UpdateData*>& updates, float balanceDamageCoef,
                                      float& poisonDamage, float& poisonTime);

    // Lays the auras over the base: the first aura ability of each kind counts, relative to the base, and
    // a borrowed armour penetration joins the abilities. auraAbilities holds the abilities of the covering
    // aura towers, tower after tower, each in its own order.
    static void UpdateParameters(TowerParameters& parameters, const TowerParameters& parametersBase,
                                 const Abilities& auraAbilities);
    // The area tower's version: a damage aura raises the poison damage, a radius aura the fire radius, an
    // armour penetration joins the abilities; speed means nothing to a cloud.
    static void UpdateAreaParameters(TowerParameters& parameters, const TowerParameters& parametersBase,
                                     const Abilities& auraAbilities, float poisonDamageBase,
                                     float& poisonDamage);

    // Search radius, shot interval and refunds.
    static void SetAdditionalParameterValues(TowerParameters& parameters,
                                             const TowerGroupsDatabase& database);

    // The kinds a tower lends to the towers inside its aura radius.
    static bool IsAuraType(AbilityTypes type);
    static bool HasAuraAbility(const Abilities& abilities);

    // 1 + percent / 100, the factor of every percentage upgrade.
    static float PercentFactor(float percent) { return 1.0f + percent / 100.0f; }
};
