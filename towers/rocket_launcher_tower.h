// The rocket launcher: a turret firing a salvo of ToolsCount rockets, barrel after barrel at a short fixed
// interval. The rockets home on the target or fly to points scattered around where it stood, and fly on by
// themselves once launched, even when the launcher is sold.
#pragma once

#include "towers/tower_controller.h"

#include "platform/engine/math/vector2.h"

#include <vector>

class AudioManager;
class EnemiesDatabaseSettings;
struct Template;

// The barrels of one sprite view of the launcher, indexed by barrel: children of the tower whose local
// position is where a rocket leaves and whose z rotation is the way it leaves.
struct ToolsViews {
    std::vector<::Transform*> Views;
};

class RocketLauncherTower : public TowerController {
public:
    void Inject(const Container& container) override;

    // Template values: the barrels of every sprite view in view order, the rocket, the launch flash (may be
    // none) and the salvo: blast radius, seconds between barrels, scatter of point rockets around the
    // target, random deviation of the launch angle in degrees, and whether the rockets home on the target.
    void SetToolViews(std::vector<ToolsViews> toolViews) { _toolViews = std::move(toolViews); }
    void SetRocket(const Template* rocketTemplate, const Template* fireExplosion) {
        _rocketTemplate = rocketTemplate;
        _fireExplosion = fireExplosion;
    }
    void SetSalvo(float damageRadius, float timeDeltaShoots, float targetRadius, float angDelta,
                  bool isTrackTarget) {
        _damageRadius = damageRadius;
        _timeDeltaShoots = timeDeltaShoots;
        _targetRadius = targetRadius;
        _angDelta = angDelta;
        _isTrackTarget = isTrackTarget;
    }
    // How many rockets, launch flashes and burning markers to make ahead.
    void SetPreLoadCounts(int rocketsCount, int fireExplosionCount, int fireEnemyVfxCount) {
        _rocketsCount = rocketsCount;
        _fireExplosionCount = fireExplosionCount;
        _fireEnemyVfxCount = fireEnemyVfxCount;
    }

    // The base set-up; a launcher needs a rocket and a barrel per rocket of a salvo in every view.
    TowerController& Init() override;
    void CreatePreLoadObjects() override;

    const Template* RocketTemplate() const { return _rocketTemplate; }
    // The next barrel of the running salvo; -1 when none runs.
    int GunIndex() const { return _gunIndex; }

protected:
    void Update() override;
    void AttackEnemy() override;
    void Shoot() override;
    // A salvo in progress is dropped with the pending shots.
    void ResetShootTimers() override;

private:
    void PreLoadFlashes();
    void ShootUpdate();

    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    std::vector<ToolsViews> _toolViews;
    float _damageRadius = 1.0f;
    float _timeDeltaShoots = 0.1f;
    float _targetRadius = 0.0f;
    float _angDelta = 0.0f;
    const Template* _rocketTemplate = nullptr;
    const Template* _fireExplosion = nullptr;
    bool _isTrackTarget = true;
    int _rocketsCount = 3;
    int _fireExplosionCount = 1;
    int _fireEnemyVfxCount = 3;

    Vector2 _posRocket;
    Vector2 _targetPosRocket;
    Vector2 _targetBasePosRocket;
    float _angRocket = 0.0f;
    float _timeDeltaShootsTimer = 0.0f;
    int _gunIndex = -1;
};
