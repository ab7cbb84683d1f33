// Targeting, turning, cooldown and shot queue shared by every tower.
#include "towers/tower_controller.h"

#include "services/audio_manager.h"

#include "abilities/player_abilities_manager.h"
#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/isometric_math.h"
#include "battle/units_container.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_menu.h"
#include "core/event_manager.h"
#include "core/info_palette.h"
#include "progression/lab_updates_manager.h"
#include "progression/update_data.h"
#include "towers/aura_effect.h"
#include "towers/aura_icons.h"
#include "towers/tile_events.h"
#include "towers/tile_tower.h"
#include "towers/tower_abilities.h"
#include "towers/tower_events.h"
#include "towers/tower_groups_database.h"
#include "towers/tower_radius.h"
#include "towers/tower_values.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The two axis checks turn away far points before the square root is needed, and a point on the
// border counts as inside. With radius 5, an offset of (3, 4, 0) has length 5 and passes; (4, 4,
// 0) gets through the axis checks but fails at about 5.66.
bool InsideRadius(Vector3 d, float radius) {
    return std::fabs(d.x) <= radius && std::fabs(d.y) <= radius &&
           std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= radius;
}

} // namespace

// The work lists are sized once so a battle's frames never grow them.
TowerController::TowerController() {
    _enemiesToFireCash.reserve(50);
    _enemiesAtRadiusCash.reserve(50);
    _shootTimers.reserve(10);
    _statsCash.reserve(10);
    _updateParametersAbilitiesCash.reserve(10);
}

TowerController::~TowerController() = default;

void TowerController::Inject(const Container& container) {
    IsometricUnit::Inject(container);
    // The groups database is required, since the parameter code dereferences it unchecked. What
    // TryResolve fetches below may be null, so test those pointers before each use.
    _towerGroupsDatabase = &container.Resolve<TowerGroupsDatabase>();
    // Without the lab a tower is built as edited, with no upgrades.
    _labUpdatesManager = container.TryResolve<LabUpdatesManager>();
    _battleManager = container.TryResolve<BattleManager>();
    _interfacePanel = container.TryResolve<InterfacePanel>();
    _audioManager = container.TryResolve<AudioManager>();
    // Without the player's skills the towers keep their own rhythm.
    _playerAbilitiesManager = container.TryResolve<PlayerAbilitiesManager>();
}

// Builds the tower's graphics, parameters and rings, then parks it inactive in the pool until Set
// places it. SetTowerAbilities has to run before the aura test, which reads the finished
// AuraRadius and Abilities.
TowerController& TowerController::Init() {
    InitGraphic();
    SetTowerAbilities();
    GameObject& ring = GetGameObject().CreateChild("Radius", false);
    _radius = &ring.AddComponent<TowerRadius>();
    // Only a tower that owns an aura upgrade lends anything; every other one can be covered.
    if (_parameters.AuraRadius > 0.0f && TowerValues::HasAuraAbility(_parameters.Abilities)) {
        GameObject& auraRing = GetGameObject().CreateChild("AuraRadius", false);
        // The aura's reach reads apart from the fire radius, in the green of the aura rings.
        LineRenderer& line = auraRing.AddComponent<LineRenderer>();
        line.SetStartColor(InfoPalette::Current().AuraRange);
        line.SetEndColor(InfoPalette::Current().AuraRange);
        line.SetWidthMultiplier(TowerRadius::DefaultWidthMultiplier);
        line.SetSortingLayer(FieldLayers::GroundMarks);
        _auraRadius = &auraRing.AddComponent<TowerRadius>();
        _auraEffect = MakeAuraEffect(_auraEffectTemplate);
    } else {
        // A tower has at most one of the two effects: _auraEffect if it is a source,
        // _hasAuraEffect if it can be covered. Either may be null.
        _hasAuraEffect = MakeAuraEffect(_hasAuraEffectTemplate);
    }
    SetAuraViewsFromAuraTowers();
    // Registered before the deactivation, because OnDisable reports to the same pool.
    _unitsContainer->AddToPool(*this);
    GetGameObject().SetActive(false);
    return *this;
}

// A missing template is allowed and gives null, which the callers accept; a template that builds
// no AuraEffect is a content error and throws.
AuraEffect* TowerController::MakeAuraEffect(const Template* auraEffectTemplate) {
    if (!auraEffectTemplate) {
        return nullptr;
    }
    GameObject& object = GetGameObject().CreateChild(auraEffectTemplate->Name, false);
    auraEffectTemplate->Build(object);
    AuraEffect* effect = object.GetComponent<AuraEffect>();
    if (!effect) {
        throw std::invalid_argument("TowerController \"" + GetGameObject().Name() + "\": the template \"" +
                                    auraEffectTemplate->Name + "\" has no AuraEffect");
    }
    return effect;
}

// Activation comes last: OnEnable announces the tower to the others, and they measure their auras
// from its position, so the tile, parent and radii must already be in place.
void TowerController::Set(TileTower* tile, ::Transform& towerContainer, float ang) {
    _tile = tile;
    SetAngle(ang);
    GetTransform().SetParent(&towerContainer, false);
    SetAdditionalParameterValues();
    GetGameObject().SetActive(true);
}

void TowerController::OnEnable() {
    EventManager::Attach<TileSelectedEvent>(this, &TowerController::OnTileSelected);
    EventManager::Attach<TowerAuraEnableEvent>(this, &TowerController::OnTowerAuraEnable);
    EventManager::Attach<TowerAuraDisableEvent>(this, &TowerController::OnTowerAuraDisable);
    _unitsContainer->ActivateFromPool(*this);
    // Sent once the handlers are attached, so this tower receives its own announcement along with
    // the others.
    EventManager::Send(TowerAuraEnableEvent(*this));
}

void TowerController::OnDisable() {
    ResetValues();
    EventManager::Detach<TileSelectedEvent>(this, &TowerController::OnTileSelected);
    EventManager::Detach<TowerAuraEnableEvent>(this, &TowerController::OnTowerAuraEnable);
    EventManager::Detach<TowerAuraDisableEvent>(this, &TowerController::OnTowerAuraDisable);
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
    // Sent after detaching, so this tower no longer hears it; the others use it to drop the aura
    // they had from here.
    EventManager::Send(TowerAuraDisableEvent(*this));
}

void TowerController::OnTileSelected(const TileSelectedEvent& evt) {
    // An event without a tile selects nothing, so each tower closes its rings and icons, just as
    // when another tile is tapped.
    const bool selected = evt.Tile() && evt.Tile()->Tower() == this;
    for (TowerRadius* ring : {_radius, _auraRadius}) {
        if (ring && selected) {
            ring->Show();
        } else if (ring) {
            ring->Close();
        }
    }
    if (_auraIcons && selected) {
        _auraIcons->Show();
    } else if (_auraIcons) {
        _auraIcons->Close();
    }
}

// The tower itself hears its own news too: that is how an aura source comes to cover itself.
void TowerController::OnTowerAuraEnable(const TowerAuraEnableEvent& evt) {
    TowerController& tower = evt.Tower();
    // The link is checked in both directions: first whether the newcomer covers this tower, then
    // whether this tower covers the newcomer. The first check skips the tower's own news because
    // the second already handles it, at distance 0.
    if (&tower != this && IsInsideOtherTowerAura(tower)) {
        AddAura(tower);
    }
    if (IsInsideTowerAura(tower)) {
        tower.AddAura(*this);
        SetAuraViewsFromAuraTowers();
    }
}

// Undoes both directions of the link. A tower that sets off on a moving tile is still enabled and
// hears its own event: the first test then removes its cover of itself, and the second finds
// nothing left to remove.
void TowerController::OnTowerAuraDisable(const TowerAuraDisableEvent& evt) {
    TowerController& tower = evt.Tower();
    if (std::ranges::find(_parameters.AuraTowers, &tower) != _parameters.AuraTowers.end()) {
        RemoveAura(tower);
    }
    const std::vector<TowerController*>& covering = tower._parameters.AuraTowers;
    if (std::ranges::find(covering, this) != covering.end()) {
        tower.RemoveAura(*this);
    }
}

// Asks whether this tower stands within the other's aura; a radius of 0 means the other has none.
bool TowerController::IsInsideOtherTowerAura(const TowerController& tower) const {
    const float radius = tower._parameters.AuraRadius;
    return radius > 0.0f && tower.IsTargetInsideRadius(UnitPosition(), radius);
}

// The opposite question: whether the other tower stands within this one's aura. With an aura of 3
// here, 2 there and 2.5 between them, this answers true and IsInsideOtherTowerAura false.
bool TowerController::IsInsideTowerAura(const TowerController& tower) const {
    return _parameters.AuraRadius > 0.0f &&
           IsTargetInsideRadius(tower.UnitPosition(), _parameters.AuraRadius);
}

void TowerController::AddAura(TowerController& auraTower) {
    std::vector<TowerController*>& auraTowers = _parameters.AuraTowers;
    // A tower is listed once however often it is announced, and the lender's base abilities are
    // tested, so a tower that merely borrows an aura cannot lend it on.
    if (std::ranges::find(auraTowers, &auraTower) != auraTowers.end() ||
        !TowerValues::HasAuraAbility(auraTower._parametersBase.Abilities)) {
        return;
    }
    // Listed before the update, which collects the lent abilities from this very list.
    auraTowers.push_back(&auraTower);
    UpdateParameters();
    SetAuraViewsFromAuraTowers();
}

// The list is read again from the start, so a second aura of the same kind takes over at once.
void TowerController::RemoveAura(TowerController& auraTower) {
    std::erase(_parameters.AuraTowers, &auraTower);
    UpdateParameters();
    SetAuraViewsFromAuraTowers();
}

void TowerController::SetAuraViewsFromAuraTowers() {
    if (_hasAuraEffect) {
        _hasAuraEffect->Set(_parameters.AuraTowers);
    }
    if (_auraIcons) {
        _auraIcons->Set(_parameters.AuraTowers);
    }
}

// Only the aura towers' own upgrades pass on: a borrowed aura would outlive the tower that lent it.
const TowerController::Abilities& TowerController::CollectAuraAbilities() {
    // The result is a member refilled on each call, so use it before calling again. All of a
    // lender's base abilities go in; nothing is filtered here.
    _updateParametersAbilitiesCash.clear();
    for (const TowerController* tower : _parameters.AuraTowers) {
        const Abilities& abilities = tower->_parametersBase.Abilities;
        _updateParametersAbilitiesCash.insert(_updateParametersAbilitiesCash.end(), abilities.begin(),
                                              abilities.end());
    }
    return _updateParametersAbilitiesCash;
}

void TowerController::UpdateParameters() {
    // Takes the saved base and the whole current list of lenders rather than a single change, so
    // adding and removing an aura share this path. The rings are refreshed afterwards because a
    // radius may have changed.
    TowerValues::UpdateParameters(_parameters, _parametersBase, CollectAuraAbilities());
    SetAdditionalParameterValues();
}

std::optional<StatContainer::StatType> TowerController::DamageStatType(DamageType damageType) {
    switch (damageType) {
    case DamageType::Ballistic:
        return StatContainer::StatType::DamageBallistic;
    case DamageType::Energy:
        return StatContainer::StatType::DamageEnergy;
    case DamageType::Universal:
        return StatContainer::StatType::DamageUniversal;
    }
    // A value outside the three cases has no stat, and FillStats then leaves the damage row out.
    return std::nullopt;
}

// Reads the current parameters, lent auras included. The returned list is reused, so the next call
// overwrites it.
const StatContainer::Stats& TowerController::GetStats(const LabUpdatesManager&) {
    _statsCash.clear();
    FillStats(_parameters, _statsCash);
    return _statsCash;
}

void TowerController::FillStats(const TowerParameters& parameters, StatContainer::Stats& stats) {
    using StatType = StatContainer::StatType;
    if (const std::optional<StatType> damage = DamageStatType(parameters.DamageType)) {
        // The second number is a count: damage 12 from 2 tools is stored as (12, 2), while the
        // other stats carry 1.
        stats.emplace_back(*damage, Vector2{parameters.Damage, static_cast<float>(parameters.ToolsCount)});
    }
    if (parameters.FireSpeed > 0.0f) {
        stats.emplace_back(StatType::Speed, Vector2{parameters.FireSpeed, 1.0f});
    }
    stats.emplace_back(StatType::Radius, Vector2{parameters.RadiusFire, 1.0f});
    if (parameters.AuraRadius > 0.0f) {
        stats.emplace_back(StatType::AuraRadius, Vector2{parameters.AuraRadius, 1.0f});
    }
}

TowerData TowerController::Data() const {
    TowerData data;
    data.HashCode = _parameters.HashCode;
    data.Ang = Angle();
    // The tile data holds the tile's starting place and whether it is moving, which is what a test
    // save needs to find the tile again. A tower without a tile leaves it at its default.
    if (_tile) {
        data.TileData = _tile->GetTileDataWithMove();
    }
    return data;
}

void TowerController::Update() {
    // Shots already queued are counted down here; choosing targets and starting attacks belong to
    // RunFireCycle.
    UpdateShootTimers();
    UpdateViewAnimation(false);
}

// The fire target stays: the first check after reuse drops it if it no longer holds.
void TowerController::ResetValues() {
    IsometricUnit::ResetValues();
    // The base is restored first, so that the aura views below are set from the restored list.
    _parameters.Clone(_parametersBase);
    SetAuraViewsFromAuraTowers();
    // Cancels shots still waiting; otherwise a tower taken from the pool again would fire what it
    // had queued in its earlier use.
    ResetShootTimers();
}

// Works the lab upgrades and the level's damage coefficient into the parameters, then saves the
// result as the base that auras build on and ResetValues returns to.
void TowerController::SetTowerAbilities() {
    TowerValues::SetTowerAbilities(_parameters, GetTowerUpdates(), GetSpecialBalanceDamageCoef());
    SetParametersBase();
}

std::vector<const UpdateData*> TowerController::GetTowerUpdates() const {
    return _labUpdatesManager ? _labUpdatesManager->GetTowerUpdates(_parameters)
                              : std::vector<const UpdateData*>{};
}

void TowerController::SetParametersBase() {
    // Goes to TowerValues directly: the member of the same name also needs _radius, which Init has
    // not created yet at this point. It runs before Clone so that the base holds the derived
    // values as well.
    TowerValues::SetAdditionalParameterValues(_parameters, *_towerGroupsDatabase);
    _parametersBase.Clone(_parameters);
}

// A tower placed on the tile the menu has open shows its radii at once (it has just been built or upgraded
// there), and so does one whose radius changes while its tile is open.
void TowerController::SetAdditionalParameterValues() {
    TowerValues::SetAdditionalParameterValues(_parameters, *_towerGroupsDatabase);
    const ::TowerMenu* menu = _interfacePanel ? _interfacePanel->LiveTowerMenu() : nullptr;
    // Testing _tile first keeps a tower that has no tile from matching a menu that has none open.
    const bool show = _tile && menu && menu->TileTower() == _tile;
    _radius->Set(_parameters.RadiusFire, show);
    if (_auraRadius) {
        _auraRadius->Set(_parameters.AuraRadius, show);
    }
    // The icons are only opened here; closing them is left to OnTileSelected.
    if (_auraIcons && show) {
        _auraIcons->Show();
    }
    if (_auraEffect) {
        _auraEffect->Set(_parameters.AuraRadius);
    }
}

float TowerController::GetSpecialBalanceDamageCoef() const {
    const EnemyLevelDatabaseSettings* level = _battleManager ? _battleManager->CurrentLevel() : nullptr;
    // Outside a battle level the damage stays as it is.
    if (!level) {
        return 1.0f;
    }
    return TowerValues::GetSpecialBalanceDamageCoef(level->TowerBalanceSpesial, _parameters.HashCode);
}

bool TowerController::IsTargetInsideRadius(Vector3 target, float radius) const {
    return InsideRadius(UnitPosition() - target, radius);
}

bool TowerController::IsTargetInsideFireAngle() const {
    // DeltaAngle measures the short way round: facing 350 with the target at 10 is 20 degrees off,
    // not 340. The bearing is the one TrackTarget stored last.
    return std::fabs(Mathf::DeltaAngle(Angle(), _angleBetweenTarget)) <=
           static_cast<float>(_parameters.AngBetweenTargetFireConditions);
}

void TowerController::AddEnemiesAtRadius(Vector3 position, EnemyType enemyType, DamageType damageType,
                                         float radius) {
    // Adds to the list without clearing it, so that two damage classes can be gathered one after
    // the other. The pool's answer serves as a first pick, and each enemy is measured again.
    for (EnemyController* enemy :
         _unitsContainer->ActiveEnemiesNear(enemyType, damageType, position.XY(), radius)) {
        if (InsideRadius(position - enemy->Transform().LocalPosition(), radius)) {
            _enemiesAtRadiusCash.push_back(enemy);
        }
    }
}

// Water enemies are searched like the others: the pools keep them in lists of their own.
const std::vector<EnemyController*>&
TowerController::GetEnemiesAtRadius(EnemyType enemyType, DamageType damageType, float radius) {
    return EnemiesAtRadius(UnitPosition(), enemyType, damageType, radius);
}

const std::vector<EnemyController*>& TowerController::EnemiesAtRadius(Vector3 position, EnemyType enemyType,
                                                                      DamageType damageType, float radius) {
    // There is one shared list, so a later query overwrites what an earlier one returned; copy the
    // result if it must last.
    _enemiesAtRadiusCash.clear();
    // Universal stands for both classes here, ballistic enemies first and energy ones after them.
    if (damageType == DamageType::Universal) {
        AddEnemiesAtRadius(position, enemyType, DamageType::Ballistic, radius);
        AddEnemiesAtRadius(position, enemyType, DamageType::Energy, radius);
    } else {
        AddEnemiesAtRadius(position, enemyType, damageType, radius);
    }
    return _enemiesAtRadiusCash;
}

const std::vector<EnemyController*>& TowerController::GetEnemiesAtRadius(EnemyType enemyType,
                                                                         DamageType damageType, float radius,
                                                                         DamageType ignoreDamageType) {
    if (damageType != DamageType::Universal && damageType == ignoreDamageType) {
        // This early return skips the query that normally clears the list, so without this line
        // the enemies of an earlier search would be returned.
        _enemiesAtRadiusCash.clear();
        return _enemiesAtRadiusCash;
    }
    return GetEnemiesAtRadius(enemyType, damageType, radius);
}

// Stops at the first enemy found and leaves the shared list alone, so a result of
// GetEnemiesAtRadius still in use stays valid.
bool TowerController::IsEnemiesAtRadius(EnemyType enemyType, float radius) const {
    const Vector3 position = UnitPosition();
    for (DamageType damageType : {DamageType::Ballistic, DamageType::Energy}) {
        for (const EnemyController* enemy :
             _unitsContainer->ActiveEnemiesNear(enemyType, damageType, position.XY(), radius)) {
            if (InsideRadius(position - enemy->Transform().LocalPosition(), radius)) {
                return true;
            }
        }
    }
    return false;
}

void TowerController::CheckTarget() {
    EnemyController* target = _fireTarget.Get();
    // A target is kept for as long as it is active and in range, even if a nearer enemy or one of
    // an earlier type turns up. Once dropped, it can be replaced by SearchTarget in the same
    // cycle.
    if (target && (!target->IsActiveAndEnabled() ||
                   !IsTargetInsideRadius(target->Transform().LocalPosition(), _parameters.RadiusFire))) {
        _fireTarget = nullptr;
    }
}

// An earlier type of the priority list wins whatever the distances; inside a type the tower's own damage
// class comes first, then any class.
void TowerController::SearchTarget() {
    if (_fireTarget) {
        return;
    }
    _enemiesToFireCash.clear();
    // A tower with no target searches every frame: its position is worked out once for all its queries, and
    // the fallback to any class asks only for what it can add.
    const Vector3 position = UnitPosition();
    const DamageType own = _parameters.DamageType;
    for (EnemyType type : _parameters.EnemyTypeToSearchPriority) {
        const std::vector<EnemyController*>* found =
            &EnemiesAtRadius(position, type, own, _parameters.RadiusFire);
        if (found->empty() && (own == DamageType::Ballistic || own == DamageType::Energy)) {
            // Any class is ballistic enemies, then energy ones; the tower's own class just came back empty,
            // so the answer is the other class alone. (For a Universal tower the answer would be this one
            // again.)
            const DamageType other =
                own == DamageType::Ballistic ? DamageType::Energy : DamageType::Ballistic;
            // Both queries return the same list; overwriting it loses nothing, as the first came
            // back empty.
            found = &EnemiesAtRadius(position, type, other, _parameters.RadiusFire);
        }
        if (!found->empty()) {
            _enemiesToFireCash.assign(found->begin(), found->end());
            break;
        }
    }
    // If no type had an enemy in range, the list is empty and the target becomes null.
    _fireTarget = FindNearestEnemy(_enemiesToFireCash);
    // Nothing searches the wider radius, so without a fire target there is nothing to turn toward.
    _searchTarget = _fireTarget ? nullptr : FindNearestEnemy(_enemiesToFireCash);
}

EnemyController* TowerController::FindNearestEnemy(const std::vector<EnemyController*>& enemies) const {
    switch (_parameters.SearchType) {
    case SearchType::ByDistance:
        return FindNearestEnemyByDistance(enemies);
    case SearchType::ByAngle:
        return FindNearestEnemyByAngle(enemies);
    }
    return nullptr;
}

EnemyController*
TowerController::FindNearestEnemyByDistance(const std::vector<EnemyController*>& enemies) const {
    const Vector2 position = UnitPosition().XY();
    EnemyController* nearest = nullptr;
    float best = 0.0f;
    for (EnemyController* enemy : enemies) {
        // Squared distances order the enemies just as real ones do, without a root. Height is left
        // out here, though the radius test counts it.
        const float distance = (enemy->Transform().LocalPosition().XY() - position).SqrMagnitude();
        // The first enemy is taken whatever its distance, so the starting 0 in best is never
        // compared. On a tie the earlier one in the list stays.
        if (!nearest || distance < best) {
            nearest = enemy;
            best = distance;
        }
    }
    return nearest;
}

// The smallest bearing wins, whatever the turret faces.
EnemyController*
TowerController::FindNearestEnemyByAngle(const std::vector<EnemyController*>& enemies) const {
    const Vector2 position = UnitPosition().XY();
    EnemyController* nearest = nullptr;
    int best = 0;
    for (EnemyController* enemy : enemies) {
        const int bearing = IsometricMath::GetAngleBetween(position, enemy->Transform().LocalPosition().XY());
        // Of two enemies at bearings 40 and 90 the one at 40 is taken, even if the turret already
        // faces 90. Equal bearings keep the earlier enemy.
        if (!nearest || bearing < best) {
            nearest = enemy;
            best = bearing;
        }
    }
    return nearest;
}

// The facing stays a whole number of degrees, so a step below half a degree a frame never turns the turret.
void TowerController::TrackTarget() {
    EnemyController* target = _fireTarget ? _fireTarget.Get() : _searchTarget.Get();
    // With nothing to follow, the turret holds its facing.
    if (!target) {
        return;
    }
    // Kept in a member because the fire angle test reads it later in the cycle.
    _angleBetweenTarget = static_cast<float>(
        IsometricMath::GetAngleBetween(UnitPosition().XY(), target->Transform().LocalPosition().XY()));
    float angle =
        Mathf::MoveTowardsAngle(Angle(), _angleBetweenTarget, _parameters.RotationSpeed * Time::DeltaTime());
    // Turning the short way can pass below zero: from 5 toward 350 with a step of 10 gives -5,
    // which is stored as 355.
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    SetAngle(static_cast<float>(Mathf::RoundToInt(angle)));
}

// The speed skill is read at each step, so a cooldown under way speeds up the moment the skill starts.
void TowerController::UpdateTimer() {
    // The time may end slightly below 0, which still counts as ready; AttackEnemy overwrites it
    // with the next cooldown.
    if (_parameters.TimeAfterShoot <= 0.0f) {
        return;
    }
    const bool fast = _playerAbilitiesManager && _playerAbilitiesManager->IsSpeedX2SkillActive();
    // Under the skill, time counts double, so a cooldown of 1 second is over in half a second.
    _parameters.TimeAfterShoot -= fast ? 2.0f * Time::DeltaTime() : Time::DeltaTime();
    if (_isSkillTimeScaleAnimation) {
        _animationTimeScale = fast ? 2.0f : 1.0f;
    }
}

// The order matters. CheckTarget frees a lost target so that SearchTarget can replace it at once,
// TrackTarget stores the bearing that the attack's angle test needs, and UpdateTimer counts down
// first so that a cooldown ending in this frame lets the tower attack in the same frame.
void TowerController::RunFireCycle() {
    CheckTarget();
    SearchTarget();
    TrackTarget();
    UpdateTimer();
    AttackEnemy();
}

bool TowerController::IsReadyToAttack() const {
    // The target test guards the angle as well: without a target the stored bearing is left over
    // from an earlier one.
    return _fireTarget && _parameters.TimeAfterShoot <= 0.0f && IsTargetInsideFireAngle();
}

void TowerController::AttackEnemy() {
    if (!IsReadyToAttack()) {
        return;
    }
    ShowAnimation();
    // The attack only queues the shot; Shoot follows from UpdateShootTimers once TimeShootDelay
    // has passed, in step with the animation started above.
    AddShootTimer();
    // The cooldown starts with the attack, not with the shot leaving. With 1 second to shoot and a
    // delay of 0.3, attacks can follow 1 second apart, not 1.3.
    _parameters.TimeAfterShoot = _parameters.TimeToShoot;
    PlayShootSound();
}

void TowerController::PlayShootSound() const {
    if (_audioManager) {
        _audioManager->PlayOneShot(_parameters.ShootSound, GetTransform().Position());
    }
}

void TowerController::AddShootTimer() {
    for (float& slot : _shootTimers) {
        // A negative slot is free, while 0 or more is a shot still waiting. Free slots are used
        // again first, so the list grows only when every slot is waiting.
        if (slot < 0.0f) {
            slot = _parameters.TimeShootDelay;
            return;
        }
    }
    _shootTimers.push_back(_parameters.TimeShootDelay);
}

// A shot due now ends the walk, so two pending at once fire on consecutive frames.
void TowerController::UpdateShootTimers() {
    for (float& slot : _shootTimers) {
        // Catches a delay of exactly 0, which is due at the next update, and a countdown that
        // landed exactly on 0 in the last one.
        if (slot == 0.0f) {
            slot = -1.0f;
            Shoot();
            return;
        }
        if (slot > 0.0f) {
            slot -= Time::DeltaTime();
            // With a delay of 0.05 and frames of 0.02 the slot goes to 0.03, 0.01 and -0.01, so
            // the shot leaves on the third frame. The walk then goes on to the other slots.
            if (slot < 0.0f) {
                slot = -1.0f;
                Shoot();
            }
        }
    }
}

void TowerController::ResetShootTimers() {
    // The slots are freed rather than erased, so AddShootTimer can fill them again.
    for (float& slot : _shootTimers) {
        slot = -1.0f;
    }
}

// Creates hit effects ahead of need, and only for the abilities already bought. A count of 0
// creates none, and without the lab there is nothing to prepare.
void TowerController::PreLoadHitEnemyEffects(int criticalStrikeCount, int armorPenetrationCount) {
    if (!_labUpdatesManager) {
        return;
    }
    if (_labUpdatesManager->IsBuyedAbilityTypes(AbilityTypes::CriticalStrike)) {
        for (int i = 0; i < criticalStrikeCount; ++i) {
            _unitsContainer->CreateNewHitEnemyEffect(AbilityTypes::CriticalStrike);
        }
    }
    if (_labUpdatesManager->IsBuyedAbilityTypes(AbilityTypes::ArmorPenetration)) {
        for (int i = 0; i < armorPenetrationCount; ++i) {
            _unitsContainer->CreateNewHitEnemyEffect(AbilityTypes::ArmorPenetration);
        }
    }
}
