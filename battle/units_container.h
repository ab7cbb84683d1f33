// The battle's object pools: for every kind of object shown again and again on the field, a list of the
// active instances and a list of the idle ones, and a factory that reuses an idle instance made from the same
// template before it makes a new one. The active enemy lists are the lists towers search for targets.
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_grid.h"
#include "battle/enemy_type.h"
#include "battle/idle_by_template.h"
#include "progression/ability_types.h"

#include "platform/di/instantiator.h"
#include "platform/engine/component.h"
#include "platform/engine/math/vector2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnemiesDatabaseSettings;
class EnemyController;
class ExplosionController;
class HitEnemyBonusEffect;
class HpBarController;
class LaserController;
class LaserTower;
class RocketController;
class SupportArea;
class SupportPlaneController;
class TileTower;
class TowerAbilities;
class TowerController;
class TowerGroupsDatabase;
class TrailController;
struct EnemyKind;
struct EnemyLineSettings;
struct TowerParameters;
struct Template;

class UnitsContainer : public Component {
public:
    // The scene builder knows which template draws each enemy kind; the template must outlive the battle.
    using EnemyTemplateSource = std::function<const Template&(const EnemyKind&)>;
    // Likewise for towers; without a source a tower's template is the registered one named after its Id.
    using TowerTemplateSource = std::function<const Template&(const TowerParameters&)>;

    // Enemy lists by movement type and armour class (GetDamageType). Water enemies are pooled in lists of
    // their own like ground and air ones, so they are reused and can be targeted: towers, rocket blasts and
    // air strikes whose enemy-type lists name Water find them through GetActiveEnemies, the lookup every
    // searcher uses.
    std::vector<EnemyController*> EnemiesAirBallisticActive;
    std::vector<EnemyController*> EnemiesAirBallisticDisable;
    std::vector<EnemyController*> EnemiesAirEnergyActive;
    std::vector<EnemyController*> EnemiesAirEnergyDisable;
    std::vector<EnemyController*> EnemiesGroundBallisticActive;
    std::vector<EnemyController*> EnemiesGroundBallisticDisable;
    std::vector<EnemyController*> EnemiesGroundEnergyActive;
    std::vector<EnemyController*> EnemiesGroundEnergyDisable;
    std::vector<EnemyController*> EnemiesWaterBallisticActive;
    std::vector<EnemyController*> EnemiesWaterBallisticDisable;
    std::vector<EnemyController*> EnemiesWaterEnergyActive;
    std::vector<EnemyController*> EnemiesWaterEnergyDisable;
    // Explosions and the other one-shot effects.
    std::vector<ExplosionController*> ExplosionActive;
    std::vector<ExplosionController*> ExplosionDisable;
    // Enemy health bars.
    std::vector<HpBarController*> EnemiesInfoActive;
    std::vector<HpBarController*> EnemiesInfoDisable;
    std::vector<TowerController*> TowersActive;
    std::vector<TowerController*> TowersDisable;
    std::vector<TrailController*> TrailsActive;
    std::vector<TrailController*> TrailsDisable;
    // Critical-strike and armour-penetration markers.
    std::vector<HitEnemyBonusEffect*> HitEnemyBonusEffectsActive;
    std::vector<HitEnemyBonusEffect*> HitEnemyBonusEffectsDisable;
    // Rockets in flight and laser beams.
    std::vector<RocketController*> RocketsActive;
    std::vector<RocketController*> RocketsDisable;
    std::vector<LaserController*> LasersActive;
    std::vector<LaserController*> LasersDisable;
    // Air-support planes and targeting circles.
    std::vector<SupportPlaneController*> SupportsActive;
    std::vector<SupportPlaneController*> SupportsDisable;
    std::vector<SupportArea*> SupportAreasActive;
    std::vector<SupportArea*> SupportAreasDisable;

    using Abilities = std::vector<std::shared_ptr<TowerAbilities>>;

    void Inject(const Container& container) override;

    // Scene values: the parents new instances are made under (the container itself where none is given).
    void SetParents(::Transform* enemies, ::Transform* enemiesInfo, ::Transform* explosions,
                    ::Transform* trails, ::Transform* titles);
    void SetTowersParent(::Transform* towers) { _towers = towers; }
    void SetSupportParents(::Transform* supports, ::Transform* supportAreas) {
        _supports = supports;
        _supportAreas = supportAreas;
    }
    void SetProjectileParents(::Transform* rockets, ::Transform* lasers) {
        _rockets = rockets;
        _lasers = lasers;
    }
    void SetEnemyTemplateSource(EnemyTemplateSource source) { _enemyTemplateSource = std::move(source); }
    void SetTowerTemplateSource(TowerTemplateSource source) { _towerTemplateSource = std::move(source); }
    // Whether this scene has a template to build the tower from.
    bool HasTowerTemplate(const TowerParameters& parameters) const;
    const Template& GetEnemyTemplate(const EnemyKind& kind) const;
    // A registered template by name; none for an empty name (content leaves that effect out).
    static const Template* FindTemplate(const std::string& name);

    // The reference space of every unit's UnitPosition.
    ::Transform& Transform() const { return GetTransform(); }
    ::Transform& Explosions() const { return _explosions ? *_explosions : GetTransform(); }
    ::Transform& Rockets() const { return _rockets ? *_rockets : GetTransform(); }

    // The active enemies of one type and armour class (Ballistic or Energy). A search for any class walks
    // Ballistic, then Energy; Universal here gives an empty list.
    const std::vector<EnemyController*>& GetActiveEnemies(EnemyType type, DamageType damageType) const;
    // The active enemies of one type and armour class that may lie within radius of centre on both plane
    // axes, in the order of GetActiveEnemies: the candidates of every radius test, which the caller still
    // makes. Universal gives an empty list. The list is a cache, overwritten by the next call.
    const std::vector<EnemyController*>& ActiveEnemiesNear(EnemyType type, DamageType damageType,
                                                           Vector2 centre, float radius) const;

    // Pool bookkeeping, called by the instances themselves: after creation, when enabled, when disabled.
    void AddToPool(EnemyController& element);
    void ActivateFromPool(EnemyController& element);
    void DisableFromPool(EnemyController& element);
    void AddToPool(ExplosionController& element);
    void ActivateFromPool(ExplosionController& element);
    void DisableFromPool(ExplosionController& element);
    void AddToPool(HpBarController& element);
    void ActivateFromPool(HpBarController& element);
    void DisableFromPool(HpBarController& element);
    void AddToPool(TowerController& element);
    void ActivateFromPool(TowerController& element);
    void DisableFromPool(TowerController& element);
    void AddToPool(TrailController& element);
    void ActivateFromPool(TrailController& element);
    void DisableFromPool(TrailController& element);
    void AddToPool(HitEnemyBonusEffect& element);
    void ActivateFromPool(HitEnemyBonusEffect& element);
    void DisableFromPool(HitEnemyBonusEffect& element);
    void AddToPool(RocketController& element);
    void ActivateFromPool(RocketController& element);
    void DisableFromPool(RocketController& element);
    void AddToPool(LaserController& element);
    void ActivateFromPool(LaserController& element);
    void DisableFromPool(LaserController& element);
    void AddToPool(SupportPlaneController& element);
    void ActivateFromPool(SupportPlaneController& element);
    void DisableFromPool(SupportPlaneController& element);
    void AddToPool(SupportArea& element);
    void ActivateFromPool(SupportArea& element);
    void DisableFromPool(SupportArea& element);

    // Factories: an idle instance of the same template, or a new one, armed by its Set.
    EnemyController& CreateEnemy(const EnemyLineSettings& line);
    HpBarController& CreateEnemyInfo(EnemyController& enemy);
    // The tower of the catalogue with this hash code, on the tile, under the tile's tower container.
    TowerController& CreateTower(std::int32_t hashCode, TileTower* tile, ::Transform& towerContainer,
                                 float ang);
    ExplosionController& CreateVfx(const Template& explosion, Vector2 pos);
    ExplosionController& CreateVfx(const Template& explosion, Vector2 pos, float radius);
    ExplosionController& CreateVfx(const Template& explosion, Vector2 pos, float radius, float ang);
    TrailController& CreateTrail(const Template& trail, ::Transform& trackTransform);
    // The critical-strike marker for CriticalStrike, the armour-penetration marker for any other kind.
    HitEnemyBonusEffect& CreateHitEnemyEffect(EnemyController& enemy, AbilityTypes type);
    // A rocket flying to a point with only its flight values (the air support's bombs).
    RocketController& CreateRocket(const Template& rocket, Vector2 pos, Vector2 targetPos, float ang,
                                   float startSpeed);
    // A launcher's rocket aimed at a point, or homing on an enemy.
    RocketController& CreateRocket(const Template& rocket, Vector2 pos, Vector2 targetPos, float ang,
                                   float damage, DamageType damageType, float radius,
                                   const std::vector<EnemyType>& enemyTypes, const Abilities& abilities);
    RocketController& CreateRocket(const Template& rocket, Vector2 pos, EnemyController& target, float ang,
                                   float damage, DamageType damageType, float radius,
                                   const std::vector<EnemyType>& enemyTypes, const Abilities& abilities);
    LaserController& CreateLaser(const Template& laser, LaserTower& tower, EnemyController& enemy,
                                 float damage, const Abilities& abilities);
    // A plane of an air strike's formation, flying over targetPos + deltaPos after `delay` seconds.
    SupportPlaneController& CreateSupport(const Template& support, Vector2 targetPos, float ang,
                                          Vector2 deltaPos, float targetRadius, float delay);
    // A targeting circle following the pointer; a reused circle keeps the kind and radius it was made with.
    SupportArea& CreateSupportArea(const Template& area, AbilityTypes type, float radius, float delay);

    // New idle instances, for the factories and for preloading.
    EnemyController& CreateNewEnemy(const Template& enemy);
    HpBarController& CreateNewEnemyInfo();
    TowerController& CreateNewTower(std::int32_t hashCode);
    ExplosionController& CreateNewVfx(const Template& explosion);
    TrailController& CreateNewTrail(const Template& trail);
    HitEnemyBonusEffect& CreateNewHitEnemyEffect(AbilityTypes type);
    RocketController& CreateNewRocket(const Template& rocket);
    LaserController& CreateNewLaser(const Template& laser);
    SupportPlaneController& CreateNewSupport(const Template& support);
    SupportArea& CreateNewSupportArea(const Template& area, AbilityTypes type, float radius);

private:
    struct EnemyPool {
        std::vector<EnemyController*>& Active;
        std::vector<EnemyController*>& Disable;
        EnemyGrid& Grid;
    };
    EnemyPool PoolOf(EnemyType type, DamageType damageType);
    EnemyPool PoolOf(const EnemyController& enemy);
    ExplosionController& FindVfx(const Template& explosion);
    const Template& HitEnemyEffectTemplate(AbilityTypes type) const;
    // Defined in units_container_pooling.h, which every pool kind's file includes.
    template <class T> T& CreateNew(const Template& templ, ::Transform* parent);

    std::optional<Instantiator> _instantiator;
    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    const TowerGroupsDatabase* _towerGroupsDatabase = nullptr;
    EnemyTemplateSource _enemyTemplateSource;
    TowerTemplateSource _towerTemplateSource;
    ::Transform* _enemies = nullptr;
    ::Transform* _enemiesInfo = nullptr;
    ::Transform* _towers = nullptr;
    ::Transform* _explosions = nullptr;
    ::Transform* _trails = nullptr;
    ::Transform* _titles = nullptr;
    ::Transform* _rockets = nullptr;
    ::Transform* _lasers = nullptr;
    ::Transform* _supports = nullptr;
    ::Transform* _supportAreas = nullptr;
    // A grid of each active enemy list, in the order of PoolOf's lists; activations are counted so a grid
    // can give its enemies in list order.
    EnemyGrid _enemyGrids[6];
    std::uint64_t _enemyActivations = 0;
    IdleByTemplate<EnemyController> _idleEnemies;
    IdleByTemplate<TowerController> _idleTowers;
    IdleByTemplate<ExplosionController> _idleExplosions;
    IdleByTemplate<TrailController> _idleTrails;
    IdleByTemplate<HitEnemyBonusEffect> _idleHitEnemyBonusEffects;
    IdleByTemplate<RocketController> _idleRockets;
    IdleByTemplate<LaserController> _idleLasers;
    IdleByTemplate<SupportPlaneController> _idleSupports;
    IdleByTemplate<SupportArea> _idleSupportAreas;
};
