// Area tower.
#include "towers/area_tower.h"

#include "battle/battle_report.h"

#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/units_container.h"
#include "progression/lab_updates_manager.h"
#include "services/audio_manager.h"
#include "towers/tower_values.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

// Runs a tower that harms enemies through a gas cloud. Update gathers frame time and, once per
// interval, lets AttackEnemy start the firing animation and AttakUpdate apply the cloud. Shoot
// opens a damage window of _attackTime, and while it lasts AttakUpdate touches each enemy in the
// radius once, with slow, poison and armour damage as configured. Configure supplies the interval
// and refuses bad values before it stores any. OnDisable ends the window, so nothing carries over
// to the tower's next use.
void AreaTower::Configure(const Settings& settings) {
    // The form !(x > 0) refuses NaN along with zero and negative intervals.
    if (!(settings.TimeCallUpdate > 0.0f) || settings.AttackTime < 0.0f || settings.FireEnemyVfxCount < 0) {
        throw std::invalid_argument(fmt::format("AreaTower on \"{}\": TimeCallUpdate must be above 0, "
                                                "AttackTime and FireEnemyVfxCount at least 0 "
                                                "(got {}, {}, {})",
                                                GetGameObject().Name(), settings.TimeCallUpdate,
                                                settings.AttackTime, settings.FireEnemyVfxCount));
    }
    _gas = settings.Gas;
    _attackTime = settings.AttackTime;
    _slowDamage = settings.SlowDamage;
    _slowDamagePercent = settings.SlowDamagePercent;
    _poisonDamage = settings.PoisonDamage;
    _poisonTime = settings.PoisonTime;
    _ballisticArmorDamagePercent = settings.BallisticArmorDamagePercent;
    _energyArmorDamagePercent = settings.EnergyArmorDamagePercent;
    _armorDamageTime = settings.ArmorDamageTime;
    _fireEnemyVfxCount = settings.FireEnemyVfxCount;
    _timeCallUpdate = settings.TimeCallUpdate;
    _attackEnemies.reserve(30);
    _statsCash.reserve(10);
}

void AreaTower::Inject(const Container& container) {
    TowerController::Inject(container);
    // May be null; CreatePreLoadObjects then creates nothing.
    _enemiesDatabase = container.TryResolve<EnemiesDatabaseSettings>();
}

// The cloud's poison takes the place of a gun's damage and fire speed.
void AreaTower::SetTowerAbilities() {
    TowerValues::SetAreaTowerAbilities(_parameters, GetTowerUpdates(), GetSpecialBalanceDamageCoef(),
                                       _poisonDamage, _poisonTime);
    // UpdateParameters starts from these copies. Taken later, they could hold a value it had
    // already changed, and that change would become part of the base.
    _poisonDamageBase = _poisonDamage;
    _poisonTimeBase = _poisonTime;
    SetParametersBase();
}

void AreaTower::UpdateParameters() {
    TowerValues::UpdateAreaParameters(_parameters, _parametersBase, CollectAuraAbilities(), _poisonDamageBase,
                                      _poisonDamage);
    // The call above is not given the poison time, so it simply goes back to its base.
    _poisonTime = _poisonTimeBase;
    SetAdditionalParameterValues();
}

// The speed skill does not hurry a cloud: the tower keeps its own rhythm.
void AreaTower::Update() {
    _timeAfterCallUpdate += Time::DeltaTime();
    // With an interval of 0.1 and frames of 0.04 the sum goes 0.04, 0.08, 0.12, and the third
    // frame does the work.
    if (_timeAfterCallUpdate > _timeCallUpdate) {
        AttackEnemy();
        AttakUpdate();
        // Has to follow AttakUpdate, which takes this same sum off the damage window.
        _timeAfterCallUpdate = 0.0f;
    }
    TowerController::Update();
}

// One cloud per firing animation.
void AreaTower::AttackEnemy() {
    if (IsAnimationPlay() || !IsAnyEnemyInRadius()) {
        return;
    }
    ShowAnimation();
    AddShootTimer();
    PlayGasAnimation();
    PlayShootSound();
}

bool AreaTower::IsAnyEnemyInRadius() const {
    // Stops at the first type with an enemy in range. An empty priority list gives false, so such
    // a tower never fires.
    return std::ranges::any_of(_parameters.EnemyTypeToSearchPriority, [this](EnemyType type) {
        return IsEnemiesAtRadius(type, _parameters.RadiusFire);
    });
}

void AreaTower::PlayGasAnimation() {
    if (_gas) {
        // Switching on an object that is already active changes nothing, so it goes off first to
        // make the cloud start over.
        _gas->SetActive(false);
        _gas->SetActive(true);
    }
}

// A new cloud may touch every enemy again.
void AreaTower::Shoot() {
    // Set, not added: a second Shoot during the window starts it afresh and does not lengthen it.
    // An _attackTime of 0 leaves the cloud without effect.
    _attackTimer = _attackTime;
    _attackEnemies.clear();
}

void AreaTower::AttakUpdate() {
    if (_attackTimer <= 0.0f) {
        return;
    }
    for (EnemyType type : _parameters.EnemyTypeToSearchPriority) {
        for (EnemyController* enemy :
             GetEnemiesAtRadius(type, DamageType::Universal, _parameters.RadiusFire)) {
            // The stored pointers are only compared, not followed. Enemies that walk in during the
            // window are not in the list yet and are touched on a later pass.
            if (std::ranges::find(_attackEnemies, enemy) != _attackEnemies.end()) {
                continue;
            }
            if (_slowDamage > 0.0f) {
                enemy->TakeSlowDamage(_slowDamage);
            }
            if (_poisonDamage > 0.0f && _poisonTime > 0.0f) {
                // Needs a name so that it lives to the end of the block; an unnamed temporary
                // would be gone before the damage is dealt.
                const BattleReport::DamageSource source(Tile());
                enemy->TakePoisonDamage(_poisonDamage, _poisonTime, _parameters.DamageType);
            }
            if (_armorDamageTime > 0.0f) {
                if (_ballisticArmorDamagePercent > 0.0f) {
                    enemy->TakeArmorDamage(_ballisticArmorDamagePercent, _armorDamageTime,
                                           DamageType::Ballistic);
                }
                if (_energyArmorDamagePercent > 0.0f) {
                    enemy->TakeArmorDamage(_energyArmorDamagePercent, _armorDamageTime, DamageType::Energy);
                }
            }
            _attackEnemies.push_back(enemy);
        }
    }
    // Takes off the time really gathered, not the nominal interval. A window of 0.3 with steps of
    // 0.12 goes 0.3, 0.18, 0.06, -0.06, which makes three passes.
    _attackTimer -= _timeAfterCallUpdate;
}

// A tower taken back to its pool leaves no cloud behind: reused, it starts with none acting.
void AreaTower::OnDisable() {
    TowerController::OnDisable();
    _attackTimer = 0.0f;
    _attackEnemies.clear();
    _timeAfterCallUpdate = 0.0f;
    if (_gas) {
        _gas->SetActive(false);
    }
}

// The result refers to a member that the next call clears and refills, so a caller that keeps the
// stats must copy them.
const StatContainer::Stats& AreaTower::GetStats(const LabUpdatesManager& labUpdatesManager) {
    _statsCash.clear();
    FillStats(_parameters, _poisonDamage, _poisonTime, _slowDamagePercent,
              labUpdatesManager.IsBuyedAbilityTypes(AbilityTypes::DamageArea), _statsCash);
    return _statsCash;
}

void AreaTower::FillStats(const TowerParameters& parameters, float poisonDamage, float poisonTime,
                          float slowDamagePercent, bool showAura, StatContainer::Stats& stats) {
    using StatType = StatContainer::StatType;
    // A poison with no time to act does nothing, so it shows no damage.
    if (poisonDamage > 0.0f && poisonTime > 0.0f) {
        if (const std::optional<StatType> damage = DamageStatType(parameters.DamageType)) {
            // Shown as damage per unit of time: 30 poison over 6 gives 5. The check above also
            // keeps the divisor from being zero.
            stats.emplace_back(*damage, Vector2{poisonDamage / poisonTime, 1.0f});
        }
    }
    if (slowDamagePercent > 0.0f) {
        stats.emplace_back(StatType::SlowDamage, Vector2{slowDamagePercent, 1.0f});
    }
    stats.emplace_back(StatType::Radius, Vector2{parameters.RadiusFire, 1.0f});
    if (parameters.AuraRadius > 0.0f && showAura) {
        stats.emplace_back(StatType::AuraRadius, Vector2{parameters.AuraRadius, 1.0f});
    }
}

void AreaTower::CreatePreLoadObjects() {
    const Template* fire =
        _enemiesDatabase ? UnitsContainer::FindTemplate(_enemiesDatabase->FireTemplate) : nullptr;
    // Null without a database or when no template is found; the tower then goes without effects
    // made in advance.
    if (!fire) {
        return;
    }
    for (int i = 0; i < _fireEnemyVfxCount; ++i) {
        _unitsContainer->CreateNewTrail(*fire);
    }
}
