// Rocket launcher tower.
#include "towers/rocket_launcher_tower.h"

#include "battle/battle_report.h"

#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/explosion_controller.h"
#include "battle/units_container.h"
#include "progression/lab_updates_manager.h"
#include "services/audio_manager.h"
#include "towers/rocket_controller.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/random.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

void RocketLauncherTower::Inject(const Container& container) {
    TowerController::Inject(container);
    _enemiesDatabase = &container.Resolve<EnemiesDatabaseSettings>();
}

TowerController& RocketLauncherTower::Init() {
    if (!_rocketTemplate) {
        throw std::invalid_argument("RocketLauncherTower \"" + _parameters.Id + "\": no rocket template");
    }
    if (_toolViews.empty()) {
        throw std::invalid_argument("RocketLauncherTower \"" + _parameters.Id + "\": no barrels");
    }
    for (std::size_t view = 0; view < _toolViews.size(); ++view) {
        const std::size_t barrels = _toolViews[view].Views.size();
        if (barrels < static_cast<std::size_t>(_parameters.ToolsCount)) {
            throw std::invalid_argument(
                fmt::format("RocketLauncherTower \"{}\": view {} has {} barrels for a salvo of {} rockets",
                            _parameters.Id, view, barrels, _parameters.ToolsCount));
        }
    }
    TowerController::Init();
    PreLoadFlashes();
    return *this;
}

// Every tower, preloaded or built later, brings its flashes: one a rocket, rockets at least the salvo's
// spacing apart (half of it, for timers that end a frame early), so with that many of its own the pool never
// grows while the tower fires.
void RocketLauncherTower::PreLoadFlashes() {
    if (!_fireExplosion) {
        return;
    }
    const ExplosionController& flash = _unitsContainer->CreateNewVfx(*_fireExplosion);
    const int flashes = std::max(_fireExplosionCount, flash.MostAliveAtOnce(_timeDeltaShoots * 0.5f));
    for (int i = 1; i < flashes; ++i) {
        _unitsContainer->CreateNewVfx(*_fireExplosion);
    }
}

void RocketLauncherTower::Update() {
    RunFireCycle();
    ShootUpdate();
    TowerController::Update();
}

// The cooldown counts from the start of the salvo and covers it.
void RocketLauncherTower::AttackEnemy() {
    if (!IsReadyToAttack()) {
        return;
    }
    EnemyController* target = _fireTarget.Get();
    ShowAnimation();
    _parameters.TimeAfterShoot =
        _parameters.TimeToShoot + _timeDeltaShoots * static_cast<float>(_parameters.ToolsCount);
    _targetBasePosRocket = target->Transform().LocalPosition().XY();
    _timeDeltaShootsTimer = 0.0f;
    _gunIndex = _parameters.ToolsCount - 1;
    PlayShootSound();
}

// Barrels fire from the highest index down; the first one in the frame of the attack.
void RocketLauncherTower::ShootUpdate() {
    if (_gunIndex < 0) {
        return;
    }
    _timeDeltaShootsTimer -= Time::DeltaTime();
    if (_timeDeltaShootsTimer >= 0.0f) {
        return;
    }
    const auto view = static_cast<std::size_t>(GetViewId());
    if (view >= _toolViews.size()) {
        throw std::logic_error(
            fmt::format("RocketLauncherTower \"{}\": no barrels for view {}, it has {} views", _parameters.Id,
                        view, _toolViews.size()));
    }
    const ::Transform& barrel = *_toolViews[view].Views[static_cast<std::size_t>(_gunIndex)];
    Random& random = Random::Global();
    _posRocket = barrel.LocalPosition().XY() + UnitPosition().XY();
    _targetPosRocket = _targetBasePosRocket + random.InsideUnitCircle() * _targetRadius;
    _angRocket = random.Range(-_angDelta, _angDelta) + barrel.LocalRotationZ();
    AddShootTimer();
    _timeDeltaShootsTimer = _timeDeltaShoots;
    --_gunIndex;
}

// The rocket leaves from the most recent barrel; without a target left to home on it flies to its point.
void RocketLauncherTower::Shoot() {
    EnemyController* target = _fireTarget.Get();
    const BattleReport::DamageSource source(Tile());
    if (_isTrackTarget && target) {
        _unitsContainer->CreateRocket(*_rocketTemplate, _posRocket, *target, _angRocket, _parameters.Damage,
                                      _parameters.DamageType, _damageRadius,
                                      _parameters.EnemyTypeToSearchPriority, _parameters.Abilities);
    } else {
        _unitsContainer->CreateRocket(*_rocketTemplate, _posRocket, _targetPosRocket, _angRocket,
                                      _parameters.Damage, _parameters.DamageType, _damageRadius,
                                      _parameters.EnemyTypeToSearchPriority, _parameters.Abilities);
    }
    if (_fireExplosion) {
        _unitsContainer->CreateVfx(*_fireExplosion, _posRocket);
    }
}

void RocketLauncherTower::ResetShootTimers() {
    TowerController::ResetShootTimers();
    _gunIndex = -1;
}

// The burning marker is needed only once the player owns a burn upgrade.
void RocketLauncherTower::CreatePreLoadObjects() {
    for (int i = 0; i < _rocketsCount; ++i) {
        _unitsContainer->CreateNewRocket(*_rocketTemplate).CreatePreLoadObjects();
    }
    if (!_labUpdatesManager || !_labUpdatesManager->IsBuyedAbilityTypes(AbilityTypes::Burn)) {
        return;
    }
    if (const Template* fire = UnitsContainer::FindTemplate(_enemiesDatabase->FireTemplate)) {
        for (int i = 0; i < _fireEnemyVfxCount; ++i) {
            _unitsContainer->CreateNewTrail(*fire);
        }
    }
}
