// The base of every tower: its live values, its life in the unit pool, the choice of a target among the
// active enemies, the turning of the turret, the cooldown and the queue of delayed shots. The kinds give
// their own per-frame step, attack and shot.
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_type.h"
#include "battle/isometric_unit.h"
#include "menus/stat_container.h"
#include "towers/tower_data.h"
#include "towers/tower_parameters.h"

#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_ref.h"

#include <memory>
#include <vector>

class BattleManager;
class EnemyController;
class LabUpdatesManager;
class TileSelectedEvent;
class TileTower;
class TowerAbilities;
class TowerGroupsDatabase;
class TowerRadius;
class Transform;

class TowerController : public IsometricUnit {
public:
    using Abilities = std::vector<std::shared_ptr<TowerAbilities>>;

    TowerController();
    ~TowerController() override;

    void Inject(const Container& container) override;

    // Template values: the tower's record as edited.
    void SetParameters(const TowerParameters& parameters) { _parameters = parameters; }

    // Once, on a fresh copy made by the pool: graphics, the upgraded base values, the radius ring; joins the
    // pool idle.
    virtual TowerController& Init();
    // Puts the tower on a build tile (under the tile's tower container, keeping its local position), facing
    // ang degrees, and activates it.
    virtual void Set(TileTower* tile, ::Transform& towerContainer, float ang);
    // The pooled effects the kind will need, made ahead on a fresh tower.
    virtual void CreatePreLoadObjects() {}
    // The statistics the menus show, in panel order. The list is a cache, overwritten by the next call.
    virtual const StatContainer::Stats& GetStats(const LabUpdatesManager& labUpdatesManager);

    // Search operations. One radius rule everywhere: |dx| <= r, |dy| <= r and length <= r.
    bool IsTargetInsideRadius(Vector3 target, float radius) const;
    bool IsTargetInsideFireAngle() const;
    // The active enemies of the type and class (Universal: ballistic, then energy) inside radius, in list
    // order. The list is a cache, overwritten by the next call.
    const std::vector<EnemyController*>& GetEnemiesAtRadius(EnemyType enemyType, DamageType damageType,
                                                            float radius);
    // As above, but nothing when damageType is ignoreDamageType (Universal never ignores).
    const std::vector<EnemyController*>& GetEnemiesAtRadius(EnemyType enemyType, DamageType damageType,
                                                            float radius, DamageType ignoreDamageType);
    bool IsEnemiesAtRadius(EnemyType enemyType, float radius) const;

    // The live values (aura effects included) and the base they are reset to.
    const TowerParameters& Parameters() const { return _parameters; }
    const TowerParameters& ParametersBase() const { return _parametersBase; }
    TileTower* Tile() const { return _tile; }
    // The tower as the developer test save keeps it, with the tile's move flag as it is now.
    TowerData Data() const;
    EnemyController* FireTarget() const { return _fireTarget.Get(); }
    EnemyController* SearchTargetEnemy() const { return _searchTarget.Get(); }
    float AngleBetweenTarget() const { return _angleBetweenTarget; }
    // Seconds left of each pending shot; negative slots are free.
    const std::vector<float>& ShootTimers() const { return _shootTimers; }
    const TowerRadius& Radius() const { return *_radius; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The base step: pending shots, then the firing animation while it plays.
    void Update() override;
    void ResetValues() override;

    // The fire cycle, in the order the turret kinds run it.
    virtual void CheckTarget();
    virtual void SearchTarget();
    virtual void TrackTarget();
    void UpdateTimer();
    virtual void AttackEnemy() {}
    virtual void Shoot() {}
    void AddShootTimer();
    void UpdateShootTimers();
    virtual void ResetShootTimers();

    virtual void SetTowerAbilities();
    void SetAdditionalParameterValues();
    float GetSpecialBalanceDamageCoef() const;

    // Critical-strike and armour-penetration markers ahead, for the kinds of upgrade the player owns.
    void PreLoadHitEnemyEffects(int criticalStrikeCount, int armorPenetrationCount);
    // Smallest squared plane distance from the tower; the earlier one on equal values.
    EnemyController* FindNearestEnemyByDistance(const std::vector<EnemyController*>& enemies) const;

    TowerParameters _parameters;
    TowerParameters _parametersBase;
    ObjectRef<EnemyController> _fireTarget;
    ObjectRef<EnemyController> _searchTarget;
    float _angleBetweenTarget = 0.0f;
    const LabUpdatesManager* _labUpdatesManager = nullptr;

private:
    // The ring shows while this tower's tile is the selected one.
    void OnTileSelected(const TileSelectedEvent& evt);
    void AddEnemiesAtRadius(EnemyType enemyType, DamageType damageType, float radius);
    EnemyController* FindNearestEnemyByAngle(const std::vector<EnemyController*>& enemies) const;
    EnemyController* FindNearestEnemy(const std::vector<EnemyController*>& enemies) const;

    const TowerGroupsDatabase* _towerGroupsDatabase = nullptr;
    const BattleManager* _battleManager = nullptr;
    TowerRadius* _radius = nullptr;
    TileTower* _tile = nullptr;
    std::vector<EnemyController*> _enemiesToFireCash;
    std::vector<EnemyController*> _enemiesAtRadiusCash;
    std::vector<float> _shootTimers;
    StatContainer::Stats _statsCash;
};
