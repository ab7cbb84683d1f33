// Machine-gun tower.
#include "towers/machine_gun_tower.h"

#include "battle/battle_report.h"

#include "battle/enemy_controller.h"
#include "battle/units_container.h"

#include "platform/engine/template.h"

void MachineGunTower::Update() {
    RunFireCycle();
    TowerController::Update();
}

// The bullet goes to whoever is the fire target when it lands; with none left it is lost. A killing hit
// shows no spark, the enemy shows its own death.
void MachineGunTower::Shoot() {
    EnemyController* target = _fireTarget.Get();
    if (!target) {
        return;
    }
    const BattleReport::DamageSource source(Tile());
    const bool alive =
        target->TakeDamage(_parameters.Damage, _parameters.DamageType, _parameters.Abilities, false);
    if (alive && _hitExplosion) {
        _unitsContainer->CreateVfx(*_hitExplosion, target->CenterPos(), 1.0f, AngleView() + 180.0f);
    }
}

void MachineGunTower::CreatePreLoadObjects() {
    if (_hitExplosion) {
        for (int i = 0; i < _hitExplosionCount; ++i) {
            _unitsContainer->CreateNewVfx(*_hitExplosion);
        }
    }
    PreLoadHitEnemyEffects(_hitEnemyEffectCriticalStrikePreLoadCount,
                           _hitEnemyEffectArmorPenetrationPreLoadCount);
}
