// Laser beam.
#include "towers/laser_controller.h"

#include "battle/battle_report.h"

#include "battle/enemy_controller.h"
#include "battle/explosion_controller.h"
#include "battle/units_container.h"
#include "towers/laser_tower.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <stdexcept>

// Runs the whole life of a pooled beam. Inject has to precede Init, which readies the line and
// hands the beam to the pool; Set then arms it and activates the object. Each Update checks tower
// and enemy, moves the line, runs the timers, ticks the damage, tends the sparks and sets the
// width. When the check fails the object is deactivated, and OnDisable returns it to the pool.
LaserController::LaserController() {
    _vfx.reserve(5);
}

void LaserController::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
}

LaserController& LaserController::Init() {
    _lineRenderer = GetComponent<LineRenderer>();
    if (!_lineRenderer) {
        throw std::logic_error("LaserController \"" + _templateParameters.Id +
                               "\": the beam's object has no LineRenderer to draw it");
    }
    // The line gets its two points here because SetLaserPosition only overwrites points 0 and 1.
    _lineRenderer->SetPositions({Vector3::Zero(), Vector3::Zero()});
    _parameters = _templateParameters;
    _unitsContainer->AddToPool(*this);
    return *this;
}

void LaserController::Set(LaserTower& tower, EnemyController& enemy, float damage,
                          const LaserParameters& parameters, const Abilities& abilities) {
    // The passed values go in first and the live ones over them, so what is not set below, such as
    // TimeLife, starts as the caller gave it.
    _parameters = parameters;
    _parameters.Tower = &tower;
    _parameters.Enemy = &enemy;
    _parameters.Damage = damage;
    _parameters.StartDamage = damage;
    _parameters.TimeAfterShoot = 0.0f;
    _parameters.Abilities = abilities;
    _parameters.FireSpeed = tower.Parameters().FireSpeed;
    // A fire speed of 4 gives a tick every 0.25 seconds. It is read once per life, so a later
    // change of the tower's speed does not reach a beam already firing.
    _parameters.TimeToShoot = 1.0f / _parameters.FireSpeed;
    _parameters.DamageCurve = tower.DamageCurve();
    _widthDamageCountCoef = 1.0f;
    _widthDamageCoef = 1.0f;
    SetLaserPosition(tower, enemy);
    GetGameObject().SetActive(true);
}

void LaserController::CreatePreLoadObjects() {
    if (!_endLineVfxTemplate) {
        return;
    }
    for (int i = 0; i < _vfxEndCount; ++i) {
        _unitsContainer->CreateNewVfx(*_endLineVfxTemplate);
    }
}

// 3 / (n + 2): one beam keeps its width, two get 0.75 of it, three 0.6.
void LaserController::SetDamage(float damage, int count) {
    // A count below 1 is read as 1, which avoids a division by zero; 12 damage over three beams
    // gives 4 each.
    const float n = static_cast<float>(std::max(count, 1));
    _parameters.Damage = damage / n;
    _widthDamageCountCoef = 3.0f / (n + 2.0f);
}

// The first end spark comes on the beam's first frame.
void LaserController::OnEnable() {
    // The list only points at sparks, so those of an earlier life are forgotten here, not stopped.
    _vfx.clear();
    _timeVfxCreateTimer = _timeVfxCreate;
    _unitsContainer->ActivateFromPool(*this);
}

void LaserController::OnDisable() {
    StopAllRoutines();
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
}

void LaserController::Update() {
    if (!CheckTower()) {
        return;
    }
    const LaserTower& tower = *_parameters.Tower;
    EnemyController& enemy = *_parameters.Enemy;
    SetLaserPosition(tower, enemy);
    UpdateTimer();
    TakeDamage(tower, enemy);
    VfxCreatorUpdate();
    CheckVfx();
    TrackVfx();
    AnimateWidth();
}

// A tower that was sold, or sold and built again, no longer lists this beam; a dead enemy is inactive.
bool LaserController::CheckTower() {
    LaserTower* tower = _parameters.Tower.Get();
    EnemyController* enemy = _parameters.Enemy.Get();
    // The null tests stand before the calls that use each pointer.
    if (tower && tower->GetGameObject().ActiveInHierarchy() && tower->HoldsLaser(*this) && enemy &&
        enemy->IsActiveAndEnabled() &&
        tower->IsTargetInsideRadius(enemy->Transform().LocalPosition(), tower->Parameters().RadiusFire)) {
        return true;
    }
    // The beam goes inactive before the tower drops it. The enemy may be null by then and is
    // passed on all the same, so RemoveEnemyAndLaser has to accept null.
    GetGameObject().SetActive(false);
    if (tower) {
        tower->RemoveEnemyAndLaser(enemy, *this);
    }
    return false;
}

void LaserController::SetLaserPosition(const LaserTower& tower, const EnemyController& enemy) {
    _lineRenderer->SetPosition(0, Vector3(tower.ToolPos()));
    _lineRenderer->SetPosition(1, Vector3(enemy.CenterPos()));
}

// The speed skill does not hurry beams.
void LaserController::UpdateTimer() {
    _parameters.TimeLife += Time::DeltaTime();
    if (_parameters.TimeAfterShoot > 0.0f) {
        _parameters.TimeAfterShoot -= Time::DeltaTime();
    }
}

void LaserController::TakeDamage(const LaserTower& tower, EnemyController& enemy) {
    // Runs on every frame, not just on ticks, so the width follows the curve smoothly and a tick
    // uses this frame's damage.
    CountDamage();
    if (_parameters.TimeAfterShoot <= 0.0f) {
        // As a local it lives until the block ends, so it spans the TakeDamage call.
        const BattleReport::DamageSource source(tower.Tile());
        enemy.TakeDamage(_parameters.Damage, tower.Parameters().DamageType, _parameters.Abilities, false);
        // The timer restarts at the full interval and drops any overshoot, so a beam ticks at most
        // once per frame: with 0.25 seconds between ticks, a one-second frame still gives one.
        _parameters.TimeAfterShoot = _parameters.TimeToShoot;
    }
}

// A curve value of 0 or below keeps the damage of the previous tick. A positive value sets the tick from the
// beam's start damage, so while the curve is positive a tower sharing its damage thins its beams only.
void LaserController::CountDamage() {
    if (_widthDamageCoef == 0.0f || !_parameters.DamageCurve) {
        return;
    }
    const float a = _parameters.DamageCurve->Evaluate(_parameters.TimeLife);
    if (a > 0.0f) {
        // A curve value of 0.5 on a start damage of 10 ticks for 5 and halves the line's width.
        _widthDamageCoef = a;
        _parameters.Damage = a * _parameters.StartDamage;
    }
}

void LaserController::VfxCreatorUpdate() {
    _timeVfxCreateTimer += Time::DeltaTime();
    // OnEnable fills the timer to exactly the interval, so the first frame with a delta above zero
    // passes this strict test.
    if (_timeVfxCreateTimer > _timeVfxCreate) {
        _timeVfxCreateTimer = 0.0f;
        if (_endLineVfxTemplate) {
            _vfx.push_back(&_unitsContainer->CreateVfx(*_endLineVfxTemplate, EndPoint()));
        }
    }
}

void LaserController::CheckVfx() {
    // Finished sparks leave the list before TrackVfx runs, so it does not move one that has
    // stopped playing.
    std::erase_if(_vfx, [](const ExplosionController* vfx) { return !vfx->GetGameObject().ActiveSelf(); });
}

void LaserController::TrackVfx() {
    // A width multiplier of 1 gives size 1 and 0.5 gives 0.85. AnimateWidth runs after this, so
    // the size follows the previous frame's width.
    const float size = 0.7f + 0.3f * _lineRenderer->WidthMultiplier();
    for (ExplosionController* vfx : _vfx) {
        vfx->Set(EndPoint(), size);
    }
}

void LaserController::AnimateWidth() {
    // The three factors multiply: three beams (0.6) at a damage curve value of 0.5 and a width
    // curve value of 1 give 0.3.
    _lineRenderer->SetWidthMultiplier(_widthDamageCountCoef * _widthDamageCoef *
                                      _widthCurve.Evaluate(_parameters.TimeLife));
}

Vector2 LaserController::EndPoint() const {
    // Read back from the line, so sparks sit where SetLaserPosition put the end this frame.
    return _lineRenderer->GetPosition(1).XY();
}
