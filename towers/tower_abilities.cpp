// The per-hit arithmetic of the tower abilities.
#include "towers/tower_abilities.h"

#include "platform/engine/math/random.h"

// Reads one upgrade's strength and draws its chance, then applies both to a hit's damage or armour
// coefficient.
float TowerAbilities::Value() const {
    const std::vector<float>& values = _updateData->Setting.Values;
    return values.empty() ? 0.0f : values.front();
}

bool TowerAbilities::IsUseByChance() const {
    return Random::Global().Chance(_updateData->Setting.ChancePercent);
}

float TowerAbilities::CountDamageWithCriticalStrike(float damage, bool special) const {
    // When special is set no chance is drawn. Damage 40 with a value of 2 becomes 80.
    return special || IsUseByChance() ? damage * Value() : damage;
}

float TowerAbilities::CountArmorDamageCoef(float coef, bool special) const {
    return special || IsUseByChance() ? 1.0f : coef;
}
