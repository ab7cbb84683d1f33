// Base values from the lab and the level, aura values on top, and the derived timing and refunds.
#include "towers/tower_values.h"

#include "towers/tower_abilities.h"
#include "towers/tower_groups_database.h"
#include "towers/tower_parameters.h"

#include <algorithm>

namespace {

// Empties both run-time lists before refilling one, so nothing that came along with copied
// parameters survives in the new tower. The abilities keep the order of the updates, and no entry
// of updates may be null because each is dereferenced.
void NewAbilities(TowerParameters& parameters, const std::vector<const UpdateData*>& updates) {
    parameters.Abilities.clear();
    parameters.AuraTowers.clear();
    for (const UpdateData* update : updates) {
        parameters.Abilities.push_back(std::make_shared<TowerAbilities>(*update));
    }
}

// Two auras of one kind never add up: the first linked wins.
std::vector<const std::shared_ptr<TowerAbilities>*> FirstOfEachKind(const TowerValues::Abilities& abilities) {
    // Holds pointers to the caller's own shared_ptr elements rather than copies, so the result is
    // good only while that vector lives and is not resized.
    std::vector<const std::shared_ptr<TowerAbilities>*> collected;
    for (const std::shared_ptr<TowerAbilities>& ability : abilities) {
        // Compares kinds only, not values: with DamageArea 20 followed by DamageArea 50, the 20 is
        // kept even though it is weaker.
        const bool known = std::ranges::any_of(collected, [&](const std::shared_ptr<TowerAbilities>* seen) {
            return (*seen)->Type() == ability->Type();
        });
        if (!known) {
            collected.push_back(&ability);
        }
    }
    return collected;
}

} // namespace

float TowerValues::GetSpecialBalanceDamageCoef(const std::vector<TowerBalanceSpesial>& balance,
                                               std::int32_t towerHashCode) {
    for (const TowerBalanceSpesial& entry : balance) {
        if (entry.Tower == towerHashCode) {
            return entry.DamageCoef;
        }
    }
    // One is the neutral factor, so callers can multiply without asking whether an entry was
    // found.
    return 1.0f;
}

// Scales the parameters in place, so it must run once on fresh editor values; a second call would
// multiply everything again. With Damage 10, a coefficient of 1.5 and DamageInc of 20 and 10, the
// damage goes 10, 15, 18, 19.8: percentages compound instead of adding up.
void TowerValues::SetTowerAbilities(TowerParameters& parameters,
                                    const std::vector<const UpdateData*>& updates, float balanceDamageCoef) {
    // Must come first, since the loop below walks the list that this call fills.
    NewAbilities(parameters, updates);
    parameters.Damage *= balanceDamageCoef;
    for (const std::shared_ptr<TowerAbilities>& ability : parameters.Abilities) {
        const float factor = PercentFactor(ability->Value());
        switch (ability->Type()) {
        case AbilityTypes::DamageInc:
            parameters.Damage *= factor;
            break;
        case AbilityTypes::SpeedInc:
            parameters.FireSpeed *= factor;
            break;
        case AbilityTypes::RadiusInc:
            parameters.RadiusFire *= factor;
            break;
        case AbilityTypes::RadiusAreaInc:
            parameters.AuraRadius *= factor;
            break;
        // Other kinds change no number here but stay in the ability list.
        default:
            break;
        }
    }
}

void TowerValues::SetAreaTowerAbilities(TowerParameters& parameters,
                                        const std::vector<const UpdateData*>& updates,
                                        float balanceDamageCoef, float& poisonDamage, float& poisonTime) {
    NewAbilities(parameters, updates);
    // The balance coefficient lands on the poison, and parameters.Damage is left as it was.
    poisonDamage *= balanceDamageCoef;
    for (const std::shared_ptr<TowerAbilities>& ability : parameters.Abilities) {
        const float factor = PercentFactor(ability->Value());
        switch (ability->Type()) {
        // Scaling both by one factor keeps their ratio: with a value of 50, 10 damage over 2
        // seconds becomes 15 over 3, still 5 per second.
        case AbilityTypes::PoisonTimeInc:
            poisonDamage *= factor;
            poisonTime *= factor;
            break;
        case AbilityTypes::DamageInc:
            poisonDamage *= factor;
            break;
        case AbilityTypes::RadiusInc:
            parameters.RadiusFire *= factor;
            break;
        case AbilityTypes::RadiusAreaInc:
            parameters.AuraRadius *= factor;
            break;
        default:
            break;
        }
    }
}

// Starts again from the base on each call, so repeated calls do not pile up and an aura that has
// gone leaves no trace. That needs parametersBase to be a separate object from parameters. The
// derived values are not refreshed here; SetAdditionalParameterValues has to follow for them to
// match.
void TowerValues::UpdateParameters(TowerParameters& parameters, const TowerParameters& parametersBase,
                                   const Abilities& auraAbilities) {
    // Copying the base list also drops any armour penetration borrowed in an earlier call. The
    // ability objects themselves are shared between both lists, not cloned.
    parameters.Abilities = parametersBase.Abilities;
    parameters.Damage = parametersBase.Damage;
    parameters.RadiusFire = parametersBase.RadiusFire;
    parameters.FireSpeed = parametersBase.FireSpeed;
    for (const std::shared_ptr<TowerAbilities>* ability : FirstOfEachKind(auraAbilities)) {
        const float factor = PercentFactor((*ability)->Value());
        switch ((*ability)->Type()) {
        case AbilityTypes::DamageArea:
            // Relative to the base: with a base damage of 20, an aura of 25 gives 25.
            parameters.Damage = parametersBase.Damage * factor;
            break;
        case AbilityTypes::SpeedArea:
            parameters.FireSpeed = parametersBase.FireSpeed * factor;
            break;
        case AbilityTypes::RadiusArea:
            parameters.RadiusFire = parametersBase.RadiusFire * factor;
            break;
        case AbilityTypes::ArmorPenetrationArea:
            parameters.Abilities.push_back(*ability);
            break;
        default:
            break;
        }
    }
}

// Same restart from the base as UpdateParameters, with the unscaled poison damage passed in
// separately because it lives outside the parameters. Damage and FireSpeed in parameters are not
// touched.
void TowerValues::UpdateAreaParameters(TowerParameters& parameters, const TowerParameters& parametersBase,
                                       const Abilities& auraAbilities, float poisonDamageBase,
                                       float& poisonDamage) {
    parameters.Abilities = parametersBase.Abilities;
    parameters.RadiusFire = parametersBase.RadiusFire;
    poisonDamage = poisonDamageBase;
    for (const std::shared_ptr<TowerAbilities>* ability : FirstOfEachKind(auraAbilities)) {
        const float factor = PercentFactor((*ability)->Value());
        switch ((*ability)->Type()) {
        case AbilityTypes::DamageArea:
            poisonDamage = poisonDamageBase * factor;
            break;
        case AbilityTypes::RadiusArea:
            parameters.RadiusFire = parametersBase.RadiusFire * factor;
            break;
        case AbilityTypes::ArmorPenetrationArea:
            parameters.Abilities.push_back(*ability);
            break;
        default:
            break;
        }
    }
}

// Reads RadiusFire and FireSpeed as they stand, so call it after the abilities or auras have been
// applied, and again whenever those change.
void TowerValues::SetAdditionalParameterValues(TowerParameters& parameters,
                                               const TowerGroupsDatabase& database) {
    parameters.RadiusSearch = parameters.RadiusFire + database.RadiusSearchAdditional;
    // Turns shots per second into seconds per shot: a speed of 2 gives 0.5. FireSpeed must be
    // above zero.
    parameters.TimeToShoot = 1.0f / parameters.FireSpeed;
    parameters.SellPrice = database.SellPrice(parameters);
    parameters.DowngradePrice = database.DowngradePrice(parameters);
}

// These are the kinds UpdateParameters reacts to, so a new aura kind needs a place in both.
// RadiusAreaInc is not one of them: it widens the tower's own aura and is not lent out.
bool TowerValues::IsAuraType(AbilityTypes type) {
    return type == AbilityTypes::DamageArea || type == AbilityTypes::SpeedArea ||
           type == AbilityTypes::ArmorPenetrationArea || type == AbilityTypes::RadiusArea;
}

bool TowerValues::HasAuraAbility(const Abilities& abilities) {
    return std::ranges::any_of(abilities, [](const std::shared_ptr<TowerAbilities>& ability) {
        return IsAuraType(ability->Type());
    });
}
