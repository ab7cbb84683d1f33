// How a tower's values come about: the editor values, the level's balance coefficient, the chain's bought
// lab upgrades folded in once at creation, and the auras of neighbouring towers laid on top of that base.
#pragma once

#include "battle/tower_balance_spesial.h"

#include <cstdint>
#include <memory>
#include <vector>

class TowerAbilities;
class TowerGroupsDatabase;
class UpdateData;
struct TowerParameters;

class TowerValues {
public:
    // The DamageCoef of the first entry for the tower; 1 when the level has none.
    static float GetSpecialBalanceDamageCoef(const std::vector<TowerBalanceSpesial>& balance,
                                             std::int32_t towerHashCode);

    // The base values of a new tower: fresh run-time lists, one ability per upgrade in order, damage scaled
    // by the balance coefficient, then DamageInc, SpeedInc, RadiusInc and RadiusAreaInc multiplied in one
    // after another. The area tower scales its poison values instead and does not use this.
    static void SetTowerAbilities(TowerParameters& parameters, const std::vector<const UpdateData*>& updates,
                                  float balanceDamageCoef);

    // Lays the auras over the base: the first aura ability of each kind counts, relative to the base, and
    // a borrowed armour penetration joins the abilities. auraAbilities holds the abilities of the covering
    // aura towers, tower after tower, each in its own order.
    static void UpdateParameters(TowerParameters& parameters, const TowerParameters& parametersBase,
                                 const std::vector<std::shared_ptr<TowerAbilities>>& auraAbilities);

    // Search radius, shot interval and refunds.
    static void SetAdditionalParameterValues(TowerParameters& parameters,
                                             const TowerGroupsDatabase& database);

    // 1 + percent / 100, the factor of every percentage upgrade.
    static float PercentFactor(float percent) { return 1.0f + percent / 100.0f; }
};
