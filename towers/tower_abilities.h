// One bought lab upgrade in force on a tower, asked at each hit whether and how it acts.
#pragma once

#include "battle/damage_type.h"
#include "progression/ability_types.h"
#include "progression/update_data.h"

class TowerAbilities {
public:
    // The upgrade is shared with the catalogue and must outlive the ability.
    explicit TowerAbilities(const ::UpdateData& updateData) : _updateData(&updateData) {}

    const ::UpdateData& UpdateData() const { return *_updateData; }
    AbilityTypes Type() const { return _updateData->Setting.Type; }
    // The first of the upgrade's values, the only one towers use; 0 when content gave none.
    float Value() const;

    // A chance of 0 or of 100 percent or more always fires; otherwise every call draws anew.
    bool IsUseByChance() const;
    // special: the tower already drew the chances for this volley, so the ability fires.
    float CountDamageWithCriticalStrike(float damage, bool special) const;
    // 1 ignores the enemy's armour coefficient.
    float CountArmorDamageCoef(float coef, bool special) const;

    // The enemy side is any unit that takes poison, slow energy and jumps back; the battle's enemy does.
    template <class Enemy> void Burn(Enemy& enemy, float damage, DamageType damageType, bool special) const {
        if (special || IsUseByChance()) {
            enemy.TakePoisonDamage(damage, Value(), damageType);
        }
    }
    template <class Enemy> void Slow(Enemy& enemy, bool special) const {
        if (special || IsUseByChance()) {
            enemy.SetSlowEnergyByAbilities(Value());
        }
    }
    template <class Enemy> void Teleportation(Enemy& enemy, bool special) const {
        if (special || IsUseByChance()) {
            enemy.Teleportation(Value());
        }
    }

private:
    const ::UpdateData* _updateData;
};
