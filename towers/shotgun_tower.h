// The shotgun: a fan of pellets across an arc around its facing; each pellet hits the nearest enemy close to
// its line, so one volley can hit several enemies, or one enemy several times.
#pragma once

#include "towers/tower_controller.h"

#include "platform/engine/math/vector2.h"

#include <vector>

struct Template;

class ShotgunTower : public TowerController {
public:
    ShotgunTower();

    // Template values: the muzzle, the hit spark and muzzle flash with their counts made ahead, the fan width
    // in degrees (above 0) and how close to a pellet's line an enemy must be to be hit.
    void SetTool(::Transform* tool) { _tool = tool; }
    void SetExplosions(const Template* hitExplosion, const Template* fireExplosion, int hitExplosionCount = 1,
                       int fireExplosionCount = 1) {
        _hitExplosion = hitExplosion;
        _fireExplosion = fireExplosion;
        _hitExplosionCount = hitExplosionCount;
        _fireExplosionCount = fireExplosionCount;
    }
    void SetFan(float angleFire, float distColideMax) {
        _angleFire = angleFire;
        _distColideMax = distColideMax;
    }
    void SetHitEnemyEffectPreLoadCounts(int criticalStrike, int armorPenetration) {
        _hitEnemyEffectCriticalStrikePreLoadCount = criticalStrike;
        _hitEnemyEffectArmorPenetrationPreLoadCount = armorPenetration;
    }

    void CreatePreLoadObjects() override;

    static float DistancePointToLineSegment(Vector2 point, Vector2 lineStart, Vector2 lineEnd);

protected:
    void Update() override;
    void Shoot() override;

private:
    void ShootPellet(Vector2 start, float m);

    ::Transform* _tool = nullptr;
    const Template* _hitExplosion = nullptr;
    const Template* _fireExplosion = nullptr;
    float _angleFire = 30.0f;
    float _distColideMax = 0.5f;
    int _hitExplosionCount = 1;
    int _fireExplosionCount = 1;
    int _hitEnemyEffectCriticalStrikePreLoadCount = 1;
    int _hitEnemyEffectArmorPenetrationPreLoadCount = 1;
    Abilities _specialAbilities;
    std::vector<EnemyController*> _shootEnemiesCash;
};
