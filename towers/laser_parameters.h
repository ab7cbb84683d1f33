// The values one laser beam carries: which beam template it came from, its tower and target, and the tick
// damage and timers it deals by.
#pragma once

#include "platform/engine/math/curve.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EnemyController;
class LaserTower;
class TowerAbilities;

struct LaserParameters {
    // The pool reuses an idle beam whose HashCode equals the template's: the hash of Id.
    std::string Id;
    std::int32_t HashCode = 0;
    std::vector<std::shared_ptr<TowerAbilities>> Abilities; // the tower's at the beam's creation
    ObjectRef<LaserTower> Tower;
    ObjectRef<EnemyController> Enemy;
    float Damage = 0.0f;         // of the next tick
    float StartDamage = 0.0f;    // the tower's Damage when the beam was made
    float FireSpeed = 0.0f;      // ticks per second
    float TimeToShoot = 0.0f;    // 1 / FireSpeed
    float TimeAfterShoot = 0.0f; // seconds to the next tick
    float TimeLife = 0.0f;       // seconds the beam has existed
    // Damage factor over the beam's lifetime, shared with the tower and every copy of its template.
    std::shared_ptr<const Curve> DamageCurve;
};
