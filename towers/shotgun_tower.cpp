// Shotgun tower.
#include "towers/shotgun_tower.h"

#include "battle/battle_report.h"

#include "battle/enemy_controller.h"
#include "battle/units_container.h"
#include "towers/tower_abilities.h"

#include "platform/engine/math/mathf.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"

#include <cmath>

// Fires a volley as straight pellet lines that hit at once, with no projectile objects. Shoot
// gathers the candidates of the attacked types and the abilities drawn for this volley into two
// member lists, then steps an angle across the fan and calls ShootPellet for each angle.
// ShootPellet only reads those lists, so they must be filled before the first pellet. Both are
// cleared and refilled at each volley, and the constructor reserves room to spare reallocations.
ShotgunTower::ShotgunTower() {
    _specialAbilities.reserve(10);
    _shootEnemiesCash.reserve(30);
}

void ShotgunTower::Update() {
    RunFireCycle();
    TowerController::Update();
}

void ShotgunTower::Shoot() {
    const Vector2 start = UnitPosition().XY();
    if (_fireExplosion) {
        // Only the flash starts at the tool, or at the tower's own position without one; the
        // pellets are measured from the tower's position.
        const Vector2 muzzle = (_tool ? _tool->LocalPosition().XY() : Vector2::Zero()) + start;
        _unitsContainer->CreateVfx(*_fireExplosion, muzzle, 1.0f, AngleView());
    }
    // Every enemy in reach of the types it attacks, whatever the shotgun's own damage class.
    _shootEnemiesCash.clear();
    for (EnemyType type : _parameters.EnemyTypeToSearchPriority) {
        const std::vector<EnemyController*>& found =
            GetEnemiesAtRadius(type, DamageType::Universal, _parameters.RadiusFire);
        // Copied into one list, so each pellet compares enemies of all attacked types together and
        // the nearest wins whatever its type.
        _shootEnemiesCash.insert(_shootEnemiesCash.end(), found.begin(), found.end());
    }
    // One draw per ability for the whole volley: a critical strike doubles every pellet or none.
    _specialAbilities.clear();
    for (const std::shared_ptr<TowerAbilities>& ability : _parameters.Abilities) {
        if (ability->IsUseByChance()) {
            _specialAbilities.push_back(ability);
        }
    }
    const float view = AngleView();
    const float half = _angleFire * 0.5f;
    // ToolsCount 0 gives infinity, or NaN when the width is 0 too. A step of 0 would keep the loop
    // below from ever ending; the negated comparison also catches NaN.
    const float step = _angleFire / static_cast<float>(_parameters.ToolsCount);
    // A fan that never widens (no width, or no barrels) fires its one middle pellet.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        ShootPellet(start, view);
        return;
    }
    // Both edges belong to the fan: facing 0 with a width of 30 and ToolsCount 5 steps by 6
    // through -15, -9, -3, 3, 9 and 15.
    for (float m = view - half; m <= view + half; m += step) {
        ShootPellet(start, m);
    }
}

// The nearest enemy close enough to the pellet's line takes it; on equal distances the earlier candidate.
void ShotgunTower::ShootPellet(Vector2 start, float m) {
    const float radians = m * Mathf::Deg2Rad;
    const Vector2 end = start + Vector2(std::cos(radians), std::sin(radians)) * _parameters.RadiusFire;
    EnemyController* hit = nullptr;
    // Starting at the firing radius means an enemy must stand strictly nearer than that to be hit.
    float best = _parameters.RadiusFire;
    for (EnemyController* enemy : _shootEnemiesCash) {
        const Vector2 position = enemy->Transform().LocalPosition().XY();
        if (DistancePointToLineSegment(position, start, end) >= _distColideMax) {
            continue;
        }
        const float distance = Vector2::Distance(position, start);
        if (distance < best) {
            hit = enemy;
            best = distance;
        }
    }
    if (!hit) {
        return;
    }
    // A named local, so it lives until the end of the function and spans the damage call; a
    // temporary would be gone before it.
    const BattleReport::DamageSource source(Tile());
    hit->TakeDamage(_parameters.Damage, _parameters.DamageType, _specialAbilities, true);
    if (_hitExplosion) {
        // The spark is turned back along the pellet's path: a pellet at 30 degrees gives 210.
        _unitsContainer->CreateVfx(*_hitExplosion, hit->CenterPos(), 1.0f, m + 180.0f);
    }
}

// Projects the point onto the line and clamps to the ends. From (0,0) to (4,0), point (2,1) gives
// t = 8 / 16 = 0.5, closest point (2,0) and distance 1.
float ShotgunTower::DistancePointToLineSegment(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
    const Vector2 d = lineEnd - lineStart;
    const float length = d.SqrMagnitude();
    Vector2 closest = lineStart;
    // This is the squared length; when both ends coincide it is 0, and the start serves as the
    // closest point instead of dividing by it.
    if (length != 0.0f) {
        const float t = Vector2::Dot(point - lineStart, d) / length;
        closest = t < 0.0f ? lineStart : (t > 1.0f ? lineEnd : lineStart + d * t);
    }
    return (point - closest).Magnitude();
}

void ShotgunTower::CreatePreLoadObjects() {
    for (const auto& [templ, count] :
         {std::pair{_hitExplosion, _hitExplosionCount}, std::pair{_fireExplosion, _fireExplosionCount}}) {
        if (templ) {
            for (int i = 0; i < count; ++i) {
                _unitsContainer->CreateNewVfx(*templ);
            }
        }
    }
    PreLoadHitEnemyEffects(_hitEnemyEffectCriticalStrikePreLoadCount,
                           _hitEnemyEffectArmorPenetrationPreLoadCount);
}
