// One enemy on the battle field: walks its road in its own side lane, takes hits through its armour, can be
// slowed, set burning, have its armour weakened and be sent back along its path; pooled and re-armed for
// every spawn.
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_grid.h"
#include "battle/enemy_line_settings.h"
#include "battle/enemy_parameters.h"
#include "battle/isometric_unit.h"
#include "menus/stat_container.h"

#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/transform.h"

#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

class BattleManager;
class PlayerAbilitiesManager;
class TowerAbilities;
class EnemiesDatabaseSettings;
class HpBarController;
class RoadsContainer;
class TileTower;
class TrailController;
struct Template;

// A point of an enemy's walk, saved so that a teleport can send it back there.
struct EnemyPositionValues {
    Vector2 Pos; // local position
    int NextCheckpointId = 0;
    float TimeInSec = 0.0f; // the enemy's time alive when saved
};

struct EnemyTeleportValues {
    EnemyPositionValues Position;
    float TimeDelay = 0.0f; // seconds until the jump; 0 or less means none is pending
};

// On a cache line of its own, so the state its frame reads starts on one.
class alignas(64) EnemyController : public IsometricUnit {
public:
    // Room for this many entries in each effect list before it needs the heap.
    static constexpr std::size_t EffectListCapacity = 10;

    void Inject(const Container& container) override;

    // Template values: the kind's statistics, the visual centre, the health-bar dock, where the fire goes,
    // and the death effects (one is picked at random).
    void SetParameters(const EnemyParameters& parameters) { _parameters = parameters; }
    void SetCenter(::Transform& center) { _center = &center; }
    void SetInfoDock(::Transform& infoDock) { _infoDock = &infoDock; }
    void SetFireContainer(::Transform& fireContainer) { _fireContainer = &fireContainer; }
    void SetExplosions(std::vector<const Template*> explosions) { _explosions = std::move(explosions); }
    void SetTeleportationVfxSize(float teleportationVfxSize) { _teleportationVfxSize = teleportationVfxSize; }

    // Once, right after the pool made the copy; adds it to its pool.
    EnemyController& Init();
    // A new life from a spawn entry: full hit points, fresh effects, on its road, active.
    void Set(const EnemyLineSettings& line);

    // True while the enemy still lives; false when this hit killed it or it was already gone. The tower
    // abilities act in list order; special: the tower already drew their chances, so every one applies.
    bool TakeDamage(float damage, DamageType type,
                    const std::vector<std::shared_ptr<TowerAbilities>>& abilities, bool special);
    bool TakeDamage(float damage, DamageType type) { return TakeDamage(damage, type, {}, false); }
    // Burns damage over time seconds through the armour of its type.
    void TakePoisonDamage(float damage, float time, DamageType type);
    // Drains slowDamage of slow energy over one second.
    void TakeSlowDamage(float slowDamage);
    void TakeArmorDamage(float damageInPercent, float time, DamageType type);
    void SetSlowEnergyByAbilities(float value);
    // Jumps back to where the enemy was about timeAgo seconds ago, after a short delay.
    void Teleportation(float timeAgo);
    // The damage type this enemy is weak against; it picks the enemy's pool list.
    DamageType GetDamageType() const { return _parameters.ArmorClass(); }
    const std::vector<const Template*>& GetExplosions() const { return _explosions; }

    const EnemyParameters& Parameters() const { return _parameters; }
    // The kind's statistics for the encyclopedia and the next-wave panel: each armour above 0, speed, the
    // kill reward and the movement type.
    static StatContainer::Stats GetStats(const EnemyParameters& parameters);
    StatContainer::Stats GetStats() const { return GetStats(_parameters); }
    Vector2 CenterPos() const;
    Vector2 InfoLocalPos() const { return _infoDock->LocalPosition().XY(); }
    float BallisticArmorCoef() const { return _ballisticDamageCoef; }
    float EnergyArmorCoef() const { return _energyDamageCoef; }
    bool IsAlive() const { return _isAlive; }
    // Its place in the pool's grid of active enemies, kept by the pool.
    EnemyGrid::Slot& GridSlot() { return _gridSlot; }

    int NextCheckpointId() const { return _nextCheckpointIdTEMP; }
    float RoadOffsetCurrent() const { return _roadOffsetCurrent; }
    float SlowCoef() const { return _slowCoefTEMP; }
    // The slowest the enemy can be made, as a speed factor.
    float SlowCoefMin() const { return _slowEnergyCoefMin; }
    float SlowEnergy() const { return _slowEnergy; }
    float BurningCount() const { return _areaTowerDamagesCountTEMP; }
    float ArmorWeakeningCount() const { return _areaTowerArmorDamagesCountTEMP; }
    float TimeAlive() const { return _timeAlive; }
    const std::vector<EnemyPositionValues>& SavedPositions() const { return _enemyPositionValues; }
    bool IsTeleportPending() const { return _enemyTeleportValues.TimeDelay > 0.0f; }
    const HpBarController* Info() const { return _info.Get(); }
    const TrailController* CurrentFireEffect() const { return _currentFireEffect.Get(); }
    // The tint from slowing and armour weakening; the sprite is drawn in the palette's version of it.
    Color EnemyColor() const { return _enemyColor; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static constexpr std::size_t EffectListBytes =
        EffectListCapacity * (2 * sizeof(Vector3) + sizeof(Vector2) + sizeof(const TileTower*)) +
        4 * alignof(std::max_align_t);

    void SetNextCheckpointId(int k);
    // The index of the enemy's road among the level's; -1 when it has none.
    int RoadIndex() const;
    void SetSlowCoef(float value);
    void SetAreaTowerDamagesCount(float value);
    void SetAreaTowerArmorDamagesCount(float value);
    void UpdateDamageCoefs();
    void UpdateColor();
    void ApplyArmorDamage(float damageInPercent, DamageType type);
    void Die();
    void PlayVfx(const Template* vfx);

    // Read and written by every frame's walk, so they come first, next to the unit's animation state: a
    // crowded field's enemies then cost the frame a few cache lines each rather than one per field.
    EnemyTeleportValues _enemyTeleportValues;
    float _slowEnergy = 0.0f;
    float _slowEnergyByAbilities = 0.0f;
    float _slowRegenegation = 0.0f;
    float _slowEnergyMin = 0.0f;
    float _slowEnergyMax = 0.0f;
    float _slowEnergyCoefMin = 0.0f;
    float _slowCoefTEMP = 1.0f;
    float _areaTowerArmorDamagesCountTEMP = 0.0f;
    Color _enemyColor;
    int _nextCheckpointIdTEMP = 0;
    Vector2 _roadOffsetNextCheckpoint;
    float _timeAlive = 0.0f;
    float _timeToSavePosition = 3.0f;
    float _timeToNextSave = 0.0f;
    // This life's road and the kind's speed, as in _parameters.
    const std::vector<Vector2>* _road = nullptr;
    float _speed = 0.0f;
    // Whether any entry of each effect list may still have something left; a frame skips a list without,
    // and so never reads the entries of an enemy that is not slowed, burning or weakened.
    bool _slowDamagesLive = false;
    bool _poisonDamagesLive = false;
    bool _armorDamagesLive = false;
    bool _isAlive = false;
    // The health bar of this life: the bar pools live as long as the scene, so within a frame it is always
    // there; a teardown, which may come after the bar is gone, asks `_info`.
    HpBarController* _infoBar = nullptr;
    // The effect lists keep their entries inside the enemy, so the frame finds them beside the rest; a list
    // that outgrows its room moves to the heap.
    std::array<std::byte, EffectListBytes> _effectRoom;
    std::pmr::monotonic_buffer_resource _effectMemory{_effectRoom.data(), _effectRoom.size()};
    std::pmr::vector<Vector2> _slowDamages{&_effectMemory};   // (remaining, rate)
    std::pmr::vector<Vector3> _poisonDamages{&_effectMemory}; // (remaining damage, damage per second, type)
    std::pmr::vector<const TileTower*> _poisonSources{
        &_effectMemory};                                     // the tower of each burn, for the report
    std::pmr::vector<Vector3> _armorDamages{&_effectMemory}; // (percent, seconds left, damage type)

    BattleManager* _battleManager = nullptr;
    RoadsContainer* _roadsContainer = nullptr;
    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    const PlayerAbilitiesManager* _playerAbilitiesManager = nullptr;
    const Template* _startVfx = nullptr;
    const Template* _endVfx = nullptr;
    const Template* _teleportationVfx = nullptr;
    const Template* _fireTemplate = nullptr;

    ::Transform* _center = nullptr;
    std::vector<const Template*> _explosions;
    float _teleportationVfxSize = 1.5f;
    ::Transform* _infoDock = nullptr;
    ::Transform* _fireContainer = nullptr;
    EnemyParameters _parameters;

    EnemyLineSettings _lineSettings;
    float _roadOffsetCurrent = 0.0f;
    Vector2 _roadOffsetCurrentCheckpoint;
    ObjectRef<HpBarController> _info;
    float _ballisticDamageCoef = 1.0f;
    float _energyDamageCoef = 1.0f;
    float _ballisticDamageDecreaseCoef = 0.0f;
    float _energyDamageDecreaseCoef = 0.0f;
    float _areaTowerDamagesCountTEMP = 0.0f;
    ObjectRef<TrailController> _currentFireEffect;
    std::vector<EnemyPositionValues> _enemyPositionValues;
    float _timeDelayTeleportation = 0.3f;
    EnemyGrid::Slot _gridSlot;
};
