// The machine gun: one bullet per attack at its fire target, landing when the shot timer runs out.
#pragma once

#include "towers/tower_controller.h"

struct Template;

class MachineGunTower : public TowerController {
public:
    // Template values: the spark where a bullet hits, and how many of it and of the hit markers to make
    // ahead.
    void SetHitExplosion(const Template* hitExplosion, int hitExplosionCount = 1) {
        _hitExplosion = hitExplosion;
        _hitExplosionCount = hitExplosionCount;
    }
    void SetHitEnemyEffectPreLoadCounts(int criticalStrike, int armorPenetration) {
        _hitEnemyEffectCriticalStrikePreLoadCount = criticalStrike;
        _hitEnemyEffectArmorPenetrationPreLoadCount = armorPenetration;
    }

    void CreatePreLoadObjects() override;

protected:
    void Update() override;
    void Shoot() override;

private:
    const Template* _hitExplosion = nullptr;
    int _hitExplosionCount = 1;
    int _hitEnemyEffectCriticalStrikePreLoadCount = 1;
    int _hitEnemyEffectArmorPenetrationPreLoadCount = 1;
};
