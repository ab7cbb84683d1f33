// The values each rocket flies by: the template's flight values from content, and what the launch fills in
// (target, aim point, blast).
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_type.h"

#include "platform/engine/math/curve.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EnemyController;
class TileTower;
class TowerAbilities;

struct RocketParameters {
    std::string Id;
    float Speed = 0.0f;         // field units per second along the rocket's facing
    float RotateSpeed = 0.0f;   // degrees per second
    float DistanceToHit = 0.0f; // half side of the square around the aim point the rocket explodes in
    float WaitCurveTime = 0.0f; // seconds of straight flight before it steers
    float WaitHitTime = 0.0f;   // seconds before it may explode
    float TimeLifeMax = 0.0f;   // seconds after which an unexploded rocket vanishes
    // Over the seconds of steering: wobble in degrees, and factors of the launch speed and turning rate.
    // Without keys a curve reads 0, so the factors start as constant 1.
    Curve JitterCurve;
    Curve SpeedCurve = Curve::Constant(1.0f);
    Curve RotateCurve = Curve::Constant(1.0f);
    std::string DestroyAchievementId; // may be empty
    std::int32_t HashCode = 0;        // hash of Id: the rocket pool reuses copies by it

    // Filled by the launch.
    std::vector<std::shared_ptr<TowerAbilities>> Abilities;
    ObjectRef<EnemyController> Target; // none for a rocket flying to a point
    Vector2 TargetPos;
    Vector2 CenterDamageArea;
    float Damage = 0.0f;
    ::DamageType DamageType = ::DamageType::Ballistic;
    std::vector<EnemyType> EnemyTypes;
    float Radius = 0.0f;
    float TimeLife = 0.0f;             // seconds since launch, from the template's value
    const TileTower* Source = nullptr; // the launcher's tile, credited with the blast in the battle report
    float SpeedStart = 0.0f;
    float RotateSpeedStart = 0.0f;
    float AngJitter = 0.0f;
};
