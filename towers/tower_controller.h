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
#include <optional>
#include <vector>

class AudioManager;
class AuraEffect;
class AuraIcons;
class BattleManager;
class PlayerAbilitiesManager;
class EnemyController;
class InterfacePanel;
class LabUpdatesManager;
class TileSelectedEvent;
class TowerAuraDisableEvent;
class TowerAuraEnableEvent;
class TileTower;
class TowerAbilities;
class TowerGroupsDatabase;
class TowerRadius;
class UpdateData;
class Transform;
struct Template;

class TowerController : public IsometricUnit {
public:
    using Abilities = std::vector<std::shared_ptr<TowerAbilities>>;

    TowerController();
    ~TowerController() override;

    void Inject(const Container& container) override;

    // Template values: the tower's record as edited.
    void SetParameters(const TowerParameters& parameters) { _parameters = parameters; }
    // Template value: the firing animation runs twice as fast while the speed skill runs.
    void SetSkillTimeScaleAnimation(bool value) { _isSkillTimeScaleAnimation = value; }
    // Template values: the ring an aura source shows around its reach, the ring a covered tower shows, both
    // AuraEffect templates made into children by Init; and the tower's own row of aura icons. Any may be
    // none, and the tower then shows no such thing.
    void SetAuraViews(const Template* auraEffectTemplate, const Template* hasAuraEffectTemplate,
                      AuraIcons* auraIcons) {
        _auraEffectTemplate = auraEffectTemplate;
        _hasAuraEffectTemplate = hasAuraEffectTemplate;
        _auraIcons = auraIcons;
    }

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
    // A gun's statistics from its values alone, as GetStats shows them; the lab shows a tower it unlocks so.
    static void FillStats(const TowerParameters& parameters, StatContainer::Stats& stats);

    // Aura links, made and cut by the aura events. A tower with no aura upgrade is never linked.
    void AddAura(TowerController& auraTower);
    void RemoveAura(TowerController& auraTower);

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
    // The aura displays Init made: the aura radius ring and the aura-source ring of an aura source, the
    // covered-tower ring of any other tower; none where the tower has no such display.
    const TowerRadius* AuraRadiusView() const { return _auraRadius; }
    const AuraEffect* AuraEffectView() const { return _auraEffect; }
    const AuraEffect* HasAuraEffectView() const { return _hasAuraEffect; }
    const AuraIcons* AuraIconsView() const { return _auraIcons; }

protected:
    AudioManager* _audioManager = nullptr; // none in a game without sound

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
    // The turret kinds' step: target, turn, cooldown, attack.
    void RunFireCycle();
    // A fire target within the fire angle and the cooldown over.
    bool IsReadyToAttack() const;
    // The turret attack: the firing animation, a delayed shot and the cooldown, once ready.
    virtual void AttackEnemy();
    virtual void Shoot() {}
    // The tower's ShootSound at its world position, when it has one and the game has sound.
    void PlayShootSound() const;
    void AddShootTimer();
    void UpdateShootTimers();
    virtual void ResetShootTimers();

    virtual void SetTowerAbilities();
    // The bought upgrades in force for the tower's chain; none without a lab.
    std::vector<const UpdateData*> GetTowerUpdates() const;
    // The end of SetTowerAbilities: derived values, then the base every reset and aura refresh start from.
    void SetParametersBase();
    // Lays the linked auras over the base values again; run at every link and unlink.
    virtual void UpdateParameters();
    void SetAdditionalParameterValues();
    // The own upgrades of the linked aura towers, tower after tower in link order. The list is a cache,
    // overwritten by the next call.
    const Abilities& CollectAuraAbilities();
    // The statistic a damage of this type is shown as; none for a type outside the three.
    static std::optional<StatContainer::StatType> DamageStatType(DamageType damageType);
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
    void OnTowerAuraEnable(const TowerAuraEnableEvent& evt);
    void OnTowerAuraDisable(const TowerAuraDisableEvent& evt);
    // Whether this tower stands inside the other's aura, and the other inside this tower's.
    bool IsInsideOtherTowerAura(const TowerController& tower) const;
    bool IsInsideTowerAura(const TowerController& tower) const;
    // The covered-tower ring and the icons follow the linked auras.
    void SetAuraViewsFromAuraTowers();
    AuraEffect* MakeAuraEffect(const Template* auraEffectTemplate);
    void AddEnemiesAtRadius(Vector3 position, EnemyType enemyType, DamageType damageType, float radius);
    // GetEnemiesAtRadius around a position the caller worked out.
    const std::vector<EnemyController*>& EnemiesAtRadius(Vector3 position, EnemyType enemyType,
                                                         DamageType damageType, float radius);
    EnemyController* FindNearestEnemyByAngle(const std::vector<EnemyController*>& enemies) const;
    EnemyController* FindNearestEnemy(const std::vector<EnemyController*>& enemies) const;

    const TowerGroupsDatabase* _towerGroupsDatabase = nullptr;
    const BattleManager* _battleManager = nullptr;
    const PlayerAbilitiesManager* _playerAbilitiesManager = nullptr;
    bool _isSkillTimeScaleAnimation = false;
    TowerRadius* _radius = nullptr;
    const Template* _auraEffectTemplate = nullptr;
    const Template* _hasAuraEffectTemplate = nullptr;
    AuraIcons* _auraIcons = nullptr;
    TowerRadius* _auraRadius = nullptr;
    AuraEffect* _auraEffect = nullptr;
    AuraEffect* _hasAuraEffect = nullptr;
    Abilities _updateParametersAbilitiesCash;
    TileTower* _tile = nullptr;
    ObjectRef<InterfacePanel> _interfacePanel; // its tower menu says which tile is open; the HUD may go first
    std::vector<EnemyController*> _enemiesToFireCash;
    std::vector<EnemyController*> _enemiesAtRadiusCash;
    std::vector<float> _shootTimers;
    StatContainer::Stats _statsCash;
};
