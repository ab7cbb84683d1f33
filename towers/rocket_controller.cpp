// Rocket flight, steering and blast.
#include "towers/rocket_controller.h"

#include "battle/battle_report.h"

#include "battle/enemy_controller.h"
#include "battle/units_container.h"
#include "services/google_play_manager.h"
#include "towers/tower_abilities.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <cmath>

// Flies a pooled rocket from launch to blast. A Set copies the launch values into _parameters and
// switches the object on; Update then moves it and, at intervals, lets UpdateValues steer it or
// set off HitTarget. Both ends of a flight, the blast and the lifetime limit, switch the object
// off, and OnDisable reports that to the pool. Inject must come before Init, which needs the
// container, and Init before a Set, which needs the cached transform.
RocketController::RocketController() {
    _hitEnemies.reserve(20);
}

void RocketController::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
}

// The hash is taken from the stored Id, because the argument has been moved from by then; a
// HashCode the caller filled in is replaced.
void RocketController::SetParameters(RocketParameters parameters) {
    _templateParameters = std::move(parameters);
    _templateParameters.HashCode = ::HashCode(_templateParameters.Id);
}

RocketController& RocketController::Init() {
    _transform = &GetTransform();
    _unitsContainer->AddToPool(*this);
    return *this;
}

// Replaces the whole of _parameters, so it must run first in each Set: a target, speed or blast
// value written earlier would be lost. Per-flight values such as TimeLife start from what the
// passed parameters hold.
void RocketController::Launch(Vector2 pos, float ang, const RocketParameters& parameters) {
    _parameters = parameters;
    _transform->SetLocalPosition(Vector3(pos));
    _transform->SetLocalRotationZ(ang);
}

void RocketController::SetBlast(float damage, DamageType damageType, float radius,
                                const std::vector<EnemyType>& enemyTypes, const Abilities& abilities) {
    _parameters.Damage = damage;
    _parameters.DamageType = damageType;
    _parameters.Radius = radius;
    _parameters.EnemyTypes = enemyTypes;
    _parameters.Abilities = abilities;
    // Taken at launch because the blast comes later, when another source may be current; HitTarget
    // opens a DamageSource with it so the damage is credited to the launcher.
    _parameters.Source = BattleReport::CurrentSource();
}

// Runs last in each Set. The starting speeds are recorded after any override, and OnEnable, which
// switching on sets off, finds the position and parameters complete.
void RocketController::Activate() {
    _parameters.SpeedStart = _parameters.Speed;
    _parameters.RotateSpeedStart = _parameters.RotateSpeed;
    GetGameObject().SetActive(true);
}

// The aim point and blast centre follow the target in flight.
void RocketController::Set(Vector2 pos, EnemyController& target, float ang, float damage,
                           DamageType damageType, float radius, const std::vector<EnemyType>& enemyTypes,
                           const RocketParameters& parameters, const Abilities& abilities) {
    Launch(pos, ang, parameters);
    _parameters.Target = &target;
    _parameters.TargetPos = target.CenterPos();
    _parameters.CenterDamageArea = target.Transform().LocalPosition().XY();
    SetBlast(damage, damageType, radius, enemyTypes, abilities);
    Activate();
}

void RocketController::Set(Vector2 pos, Vector2 targetPos, float ang, float damage, DamageType damageType,
                           float radius, const std::vector<EnemyType>& enemyTypes,
                           const RocketParameters& parameters, const Abilities& abilities) {
    Launch(pos, ang, parameters);
    // Cleared explicitly, since the copied parameters could bring a target along and Update would
    // then replace the fixed aim point with that enemy's position.
    _parameters.Target = nullptr;
    _parameters.TargetPos = targetPos;
    _parameters.CenterDamageArea = targetPos;
    SetBlast(damage, damageType, radius, enemyTypes, abilities);
    Activate();
}

// Leaves damage, radius, enemy types, abilities and source as the passed parameters hold them. The
// start speed is written before Activate so that SpeedStart, the base for the speed curve, records
// it.
void RocketController::Set(Vector2 pos, Vector2 targetPos, float ang, float startSpeed,
                           const RocketParameters& parameters) {
    Launch(pos, ang, parameters);
    _parameters.Target = nullptr;
    _parameters.TargetPos = targetPos;
    _parameters.CenterDamageArea = targetPos;
    _parameters.Speed = startSpeed;
    Activate();
}

// The wobble turns one way or the other for the whole flight; steering runs on the first frame.
void RocketController::OnEnable() {
    _jutterRandomizer = Random::Global().Range(0, 2) == 0 ? 1 : -1;
    // Starting at the full interval makes the first positive frame time exceed it in Update. That
    // first step also turns the rocket by a full interval plus the frame.
    _timeAfterCallUpdate = _timeCallUpdate;
    if (_trailTemplate) {
        _unitsContainer->CreateTrail(*_trailTemplate, _trailContainer ? *_trailContainer : *_transform);
    }
    _unitsContainer->ActivateFromPool(*this);
}

void RocketController::OnDisable() {
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
}

// A target that died or left the field leaves the rocket flying to where it last was.
void RocketController::Update() {
    const float dt = Time::DeltaTime();
    EnemyController* target = _parameters.Target.Get();
    if (target && !target->IsActiveAndEnabled()) {
        // Dropped for the rest of the flight, so the rocket does not turn back to the same enemy
        // object should it become active again.
        _parameters.Target = nullptr;
        target = nullptr;
    }
    if (target) {
        _parameters.TargetPos = target->CenterPos();
        _parameters.CenterDamageArea = target->Transform().LocalPosition().XY();
    }
    _timeAfterCallUpdate += dt;
    if (_timeAfterCallUpdate > _timeCallUpdate) {
        const bool exploded = UpdateValues();
        // Reset only after UpdateValues, which uses the accumulated time as the length of its
        // turning step.
        _timeAfterCallUpdate = 0.0f;
        if (exploded) {
            // HitTarget has already switched the rocket off, so it must not be moved or aged any
            // further.
            return;
        }
    }
    const Vector2 forward = Mathf::Rotate({1.0f, 0.0f}, _transform->LocalRotationZ());
    _transform->SetLocalPosition(_transform->LocalPosition() + Vector3(forward * (_parameters.Speed * dt)));
    _parameters.TimeLife += dt;
    if (_parameters.TimeLife > _parameters.TimeLifeMax) {
        // Running out of time ends the flight without HitTarget, so there is no damage and no
        // explosion.
        GetGameObject().SetActive(false);
    }
}

bool RocketController::UpdateValues() {
    const Vector2 position = _transform->LocalPosition().XY();
    const Vector2 d = _parameters.TargetPos - position;
    // The hit zone is a square, not a circle: with DistanceToHit 0.2, an offset of (0.15, 0.15)
    // sets the rocket off although it is about 0.21 away. WaitHitTime keeps a rocket launched
    // close to its aim point from blowing up at once.
    if (_parameters.TimeLife > _parameters.WaitHitTime && std::fabs(d.x) < _parameters.DistanceToHit &&
        std::fabs(d.y) < _parameters.DistanceToHit) {
        HitTarget();
        return true;
    }
    if (_parameters.TimeLife > _parameters.WaitCurveTime) {
        // Uses the wobble worked out in the previous steering step; the new one is set below. The
        // turn is limited by the time since that step: at RotateSpeed 180 and 0.05 s, by 9
        // degrees.
        const float heading = Mathf::Atan2Deg(d.y, d.x) + _parameters.AngJitter;
        _transform->SetLocalRotationZ(Mathf::MoveTowardsAngle(
            _transform->LocalRotationZ(), heading, _parameters.RotateSpeed * _timeAfterCallUpdate));
        // The curves are read from the moment steering begins, not from launch. Their factors
        // apply to the starting speeds, so they do not pile up: SpeedStart 4 with a factor of 1.5
        // gives 6, however many steps came before.
        const float t = _parameters.TimeLife - _parameters.WaitCurveTime;
        _parameters.Speed = _parameters.SpeedStart * _parameters.SpeedCurve.Evaluate(t);
        _parameters.RotateSpeed = _parameters.RotateSpeedStart * _parameters.RotateCurve.Evaluate(t);
        _parameters.AngJitter = _parameters.JitterCurve.Evaluate(t) * static_cast<float>(_jutterRandomizer);
    }
    return false;
}

// The candidates are copied first: a kill takes its enemy out of the active list being read.
void RocketController::HitTarget() {
    _hitEnemies.clear();
    for (EnemyType type : _parameters.EnemyTypes) {
        // Both armour classes are searched whatever the rocket's own damage type, which matters
        // only once TakeDamage is called.
        for (DamageType armorClass : {DamageType::Ballistic, DamageType::Energy}) {
            const std::vector<EnemyController*>& near = _unitsContainer->ActiveEnemiesNear(
                type, armorClass, _parameters.CenterDamageArea, _parameters.Radius);
            _hitEnemies.insert(_hitEnemies.end(), near.begin(), near.end());
        }
    }
    const BattleReport::DamageSource source(_parameters.Source);
    for (EnemyController* enemy : _hitEnemies) {
        // The area check must stay first, since TakeDamage already deals the damage. It returns
        // false for a kill, so the achievement call is made once for each enemy killed.
        if (IsTargetInsideDamageArea(*enemy) &&
            !enemy->TakeDamage(_parameters.Damage, _parameters.DamageType, _parameters.Abilities, false)) {
            _googlePlayManager->UnlockAchievement(_parameters.DestroyAchievementId);
        }
    }
    if (!_explosions.empty()) {
        // The upper bound is exclusive, so the pick runs from 0 to size - 1; the check for an
        // empty list keeps the range from being empty. The effect appears at the rocket, not at
        // the centre of the damage area.
        const int pick = Random::Global().Range(0, static_cast<int>(_explosions.size()));
        _unitsContainer->CreateVfx(*_explosions[static_cast<std::size_t>(pick)],
                                   _transform->LocalPosition().XY());
    }
    GetGameObject().SetActive(false);
}

bool RocketController::IsTargetInsideDamageArea(const EnemyController& enemy) const {
    const Vector2 d = _parameters.CenterDamageArea - enemy.Transform().LocalPosition().XY();
    const float radius = _parameters.Radius;
    // The two axis checks rule out far enemies before the square root in Magnitude. The edge
    // counts as inside. With radius 2, an offset of (1.5, 1.5) passes both but is about 2.12 long,
    // so that enemy is spared.
    return std::fabs(d.x) <= radius && std::fabs(d.y) <= radius && d.Magnitude() <= radius;
}

void RocketController::CreatePreLoadObjects() {
    if (_trailTemplate) {
        for (int i = 0; i < _rocketTrailsCount; ++i) {
            _unitsContainer->CreateNewTrail(*_trailTemplate);
        }
    }
    // One of each is made ahead, because HitTarget may pick any entry of the list.
    for (const Template* explosion : _explosions) {
        _unitsContainer->CreateNewVfx(*explosion);
    }
}
