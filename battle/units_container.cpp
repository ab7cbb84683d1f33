// The battle's object pools and factories.
#include "battle/units_container.h"
#include "battle/units_container_pooling.h"

#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_line_settings.h"
#include "battle/explosion_controller.h"
#include "battle/hit_enemy_bonus_effect.h"
#include "battle/hp_bar_controller.h"
#include "battle/trail_controller.h"
#include "towers/tower_controller.h"
#include "towers/tower_groups_database.h"

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/type_name.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Units are reused rather than made afresh. A Create method asks for an idle copy by hash code,
// builds one from a template if there is none, and calls Set on it. AddToPool, ActivateFromPool
// and DisableFromPool then keep the active and disabled lists, the idle index and, for enemies, a
// position grid in step. Inject must come before creation, as the databases are read there. This
// empty list answers queries that match no pool; it lives at namespace scope because those queries
// return references.
const std::vector<EnemyController*> NoEnemies;

} // namespace

void UnitsContainer::Inject(const Container& container) {
    _instantiator.emplace(container);
    _enemiesDatabase = &container.Resolve<EnemiesDatabaseSettings>();
    // A battle without a tower catalogue can still run its enemies; building a tower then says what is
    // missing.
    _towerGroupsDatabase = container.TryResolve<TowerGroupsDatabase>();
}

// The parents are read each time a copy is made, so a later call affects new copies only.
void UnitsContainer::SetParents(::Transform* enemies, ::Transform* enemiesInfo, ::Transform* explosions,
                                ::Transform* trails, ::Transform* titles) {
    _enemies = enemies;
    _enemiesInfo = enemiesInfo;
    _explosions = explosions;
    _trails = trails;
    _titles = titles;
}

// The source is asked only when no idle enemy of the kind is left, so a missing source goes
// unnoticed until the first new copy is needed.
const Template& UnitsContainer::GetEnemyTemplate(const EnemyKind& kind) const {
    if (!_enemyTemplateSource) {
        throw std::logic_error("UnitsContainer: no enemy templates were given, so enemy \"" +
                               kind.Parameters.Id + "\" cannot be made");
    }
    return _enemyTemplateSource(kind);
}

// An empty name gives null instead of reaching Resources, which lets the callers throw an error
// that names the missing setting.
const Template* UnitsContainer::FindTemplate(const std::string& name) {
    return name.empty() ? nullptr : &Resources::Load(name);
}

// Returns the live list itself, not a copy, so its content changes as enemies are activated or
// disabled. A caller that can cause either while looping has to allow for that.
const std::vector<EnemyController*>& UnitsContainer::GetActiveEnemies(EnemyType type,
                                                                      DamageType damageType) const {
    const bool ballistic = damageType == DamageType::Ballistic;
    if (!ballistic && damageType != DamageType::Energy) {
        return NoEnemies;
    }
    switch (type) {
    case EnemyType::Ground:
        return ballistic ? EnemiesGroundBallisticActive : EnemiesGroundEnergyActive;
    case EnemyType::Air:
        return ballistic ? EnemiesAirBallisticActive : EnemiesAirEnergyActive;
    case EnemyType::Water:
        return ballistic ? EnemiesWaterBallisticActive : EnemiesWaterEnergyActive;
    }
    return NoEnemies;
}

const std::vector<EnemyController*>& UnitsContainer::ActiveEnemiesNear(EnemyType type, DamageType damageType,
                                                                       Vector2 centre, float radius) const {
    if (damageType != DamageType::Ballistic && damageType != DamageType::Energy) {
        return NoEnemies;
    }
    // The grid index is a base per type, 0 for ground, 2 for air and 4 for water, plus 1 for
    // energy. Air with energy gives 2 + 1 = 3, the grid PoolOf pairs with the same lists; the two
    // methods must keep the same numbering.
    const int energy = damageType == DamageType::Energy ? 1 : 0;
    switch (type) {
    case EnemyType::Ground:
        return _enemyGrids[0 + energy].Near(centre, radius);
    case EnemyType::Air:
        return _enemyGrids[2 + energy].Near(centre, radius);
    case EnemyType::Water:
        return _enemyGrids[4 + energy].Near(centre, radius);
    }
    return NoEnemies;
}

UnitsContainer::EnemyPool UnitsContainer::PoolOf(EnemyType type, DamageType damageType) {
    // Everything but Energy counts as ballistic here, so only an unknown enemy type can fail. The
    // two queries above are stricter and answer other damage types with the empty list.
    const bool ballistic = damageType != DamageType::Energy;
    switch (type) {
    case EnemyType::Ground:
        return ballistic
                   ? EnemyPool{EnemiesGroundBallisticActive, EnemiesGroundBallisticDisable, _enemyGrids[0]}
                   : EnemyPool{EnemiesGroundEnergyActive, EnemiesGroundEnergyDisable, _enemyGrids[1]};
    case EnemyType::Air:
        return ballistic ? EnemyPool{EnemiesAirBallisticActive, EnemiesAirBallisticDisable, _enemyGrids[2]}
                         : EnemyPool{EnemiesAirEnergyActive, EnemiesAirEnergyDisable, _enemyGrids[3]};
    case EnemyType::Water:
        return ballistic
                   ? EnemyPool{EnemiesWaterBallisticActive, EnemiesWaterBallisticDisable, _enemyGrids[4]}
                   : EnemyPool{EnemiesWaterEnergyActive, EnemiesWaterEnergyDisable, _enemyGrids[5]};
    }
    throw std::invalid_argument(
        fmt::format("UnitsContainer: enemy type {} has no pool", static_cast<int>(type)));
}

// The pool is worked out afresh on each move from the enemy's current type and damage type. Both
// must stay the same between activation and disabling, or the enemy would be looked for in lists
// it was never put in.
UnitsContainer::EnemyPool UnitsContainer::PoolOf(const EnemyController& enemy) {
    return PoolOf(enemy.Parameters().Type, enemy.GetDamageType());
}

// A new enemy enters as disabled and idle, which is the state ActivateFromPool expects to move it
// out of.
void UnitsContainer::AddToPool(EnemyController& element) {
    PoolOf(element).Disable.push_back(&element);
    _idleEnemies.Add(element, element.Parameters().HashCode);
}
void UnitsContainer::ActivateFromPool(EnemyController& element) {
    EnemyPool pool = PoolOf(element);
    MoveBetweenPoolLists(pool.Disable, pool.Active, element);
    // The slot belongs to the enemy and is what DisableFromPool later hands to Remove, without
    // naming a grid. The counter goes up with each activation, so a reused enemy gets a new,
    // higher number than those activated before it.
    pool.Grid.Add(element, element.GridSlot(), ++_enemyActivations);
    _idleEnemies.Remove(element, element.Parameters().HashCode);
}
void UnitsContainer::DisableFromPool(EnemyController& element) {
    EnemyPool pool = PoolOf(element);
    MoveBetweenPoolLists(pool.Active, pool.Disable, element);
    EnemyGrid::Remove(element.GridSlot());
    _idleEnemies.Add(element, element.Parameters().HashCode);
}

// The active list can come to hold every effect made, so it has room for them all before a frame needs it.
void UnitsContainer::AddToPool(ExplosionController& element) {
    ExplosionDisable.push_back(&element);
    _idleExplosions.Add(element, element.HashCode);
    // Counted after the push above, so the new effect is included. With 8 active, 1 disabled and
    // room for 8, made is 9 and room for at least 18 is reserved; the next growth then comes no
    // earlier than the 19th effect.
    const std::size_t made = ExplosionActive.size() + ExplosionDisable.size();
    if (ExplosionActive.capacity() < made) {
        ExplosionActive.reserve(2 * made);
    }
}
void UnitsContainer::ActivateFromPool(ExplosionController& element) {
    MoveBetweenPoolLists(ExplosionDisable, ExplosionActive, element);
    _idleExplosions.Remove(element, element.HashCode);
}
void UnitsContainer::DisableFromPool(ExplosionController& element) {
    MoveBetweenPoolLists(ExplosionActive, ExplosionDisable, element);
    _idleExplosions.Add(element, element.HashCode);
}

// Health bars have no idle index by hash code: they all come from the one EnemyInfo template, so
// any disabled bar will do.
void UnitsContainer::AddToPool(HpBarController& element) {
    EnemiesInfoDisable.push_back(&element);
}
void UnitsContainer::ActivateFromPool(HpBarController& element) {
    MoveBetweenPoolLists(EnemiesInfoDisable, EnemiesInfoActive, element);
}
void UnitsContainer::DisableFromPool(HpBarController& element) {
    MoveBetweenPoolLists(EnemiesInfoActive, EnemiesInfoDisable, element);
}

// The idle index is keyed by the hash code in the tower's parameters, so that code must not change
// while the tower is idle, or Remove would look under another key.
void UnitsContainer::AddToPool(TowerController& element) {
    TowersDisable.push_back(&element);
    _idleTowers.Add(element, element.Parameters().HashCode);
}
void UnitsContainer::ActivateFromPool(TowerController& element) {
    MoveBetweenPoolLists(TowersDisable, TowersActive, element);
    _idleTowers.Remove(element, element.Parameters().HashCode);
}
void UnitsContainer::DisableFromPool(TowerController& element) {
    MoveBetweenPoolLists(TowersActive, TowersDisable, element);
    _idleTowers.Add(element, element.Parameters().HashCode);
}

// A trail calls this from Init, and the next two from OnEnable and OnDisable, so its list follows
// the active state of its object.
void UnitsContainer::AddToPool(TrailController& element) {
    TrailsDisable.push_back(&element);
    _idleTrails.Add(element, element.HashCode);
}
void UnitsContainer::ActivateFromPool(TrailController& element) {
    MoveBetweenPoolLists(TrailsDisable, TrailsActive, element);
    _idleTrails.Remove(element, element.HashCode);
}
void UnitsContainer::DisableFromPool(TrailController& element) {
    MoveBetweenPoolLists(TrailsActive, TrailsDisable, element);
    _idleTrails.Add(element, element.HashCode);
}

void UnitsContainer::AddToPool(HitEnemyBonusEffect& element) {
    HitEnemyBonusEffectsDisable.push_back(&element);
    _idleHitEnemyBonusEffects.Add(element, element.HashCode);
}
void UnitsContainer::ActivateFromPool(HitEnemyBonusEffect& element) {
    MoveBetweenPoolLists(HitEnemyBonusEffectsDisable, HitEnemyBonusEffectsActive, element);
    _idleHitEnemyBonusEffects.Remove(element, element.HashCode);
}
void UnitsContainer::DisableFromPool(HitEnemyBonusEffect& element) {
    MoveBetweenPoolLists(HitEnemyBonusEffectsActive, HitEnemyBonusEffectsDisable, element);
    _idleHitEnemyBonusEffects.Add(element, element.HashCode);
}

// The line must name an enemy kind; this is checked first because both the idle lookup and the
// template need it.
EnemyController& UnitsContainer::CreateEnemy(const EnemyLineSettings& line) {
    if (!line.Enemy) {
        throw std::invalid_argument(
            fmt::format("UnitsContainer: a spawn entry on road {} names no enemy kind", line.Road));
    }
    // The first idle enemy of the kind in the disabled list of its type and armour class.
    EnemyController* enemy = _idleEnemies.First(line.Enemy->Parameters.HashCode);
    if (!enemy) {
        enemy = &CreateNewEnemy(GetEnemyTemplate(*line.Enemy));
    }
    // Reused and new enemies both pass through Set, which therefore has to replace whatever the
    // last use left behind.
    enemy->Set(line);
    return *enemy;
}

HpBarController& UnitsContainer::CreateEnemyInfo(EnemyController& enemy) {
    // The front bar is only read here, not taken off the list; that move is left to
    // ActivateFromPool.
    HpBarController& bar = EnemiesInfoDisable.empty() ? CreateNewEnemyInfo() : *EnemiesInfoDisable.front();
    bar.Set(enemy);
    return bar;
}

// An idle tower is reused without consulting the catalogue, so the catalogue and template checks
// in CreateNewTower apply only when a new copy is needed.
TowerController& UnitsContainer::CreateTower(std::int32_t hashCode, TileTower* tile,
                                             ::Transform& towerContainer, float ang) {
    TowerController* tower = _idleTowers.First(hashCode);
    if (!tower) {
        tower = &CreateNewTower(hashCode);
    }
    tower->Set(tile, towerContainer, ang);
    return *tower;
}

// Returns a copy that has not been placed yet; each CreateVfx overload must follow with the Set
// that matches its arguments.
ExplosionController& UnitsContainer::FindVfx(const Template& explosion) {
    ExplosionController* idle = _idleExplosions.First(explosion.HashCode);
    return idle ? *idle : CreateNewVfx(explosion);
}

ExplosionController& UnitsContainer::CreateVfx(const Template& explosion, Vector2 pos) {
    ExplosionController& vfx = FindVfx(explosion);
    vfx.Set(pos);
    return vfx;
}

ExplosionController& UnitsContainer::CreateVfx(const Template& explosion, Vector2 pos, float radius) {
    ExplosionController& vfx = FindVfx(explosion);
    vfx.Set(pos, radius);
    return vfx;
}

ExplosionController& UnitsContainer::CreateVfx(const Template& explosion, Vector2 pos, float radius,
                                               float ang) {
    ExplosionController& vfx = FindVfx(explosion);
    vfx.Set(pos, radius, ang);
    return vfx;
}

TrailController& UnitsContainer::CreateTrail(const Template& trail, ::Transform& trackTransform) {
    TrailController* idle = _idleTrails.First(trail.HashCode);
    TrailController& created = idle ? *idle : CreateNewTrail(trail);
    // Set activates the object, and the trail's OnEnable then moves it from the disabled list to
    // the active one.
    created.Set(trackTransform);
    return created;
}

const Template& UnitsContainer::HitEnemyEffectTemplate(AbilityTypes type) const {
    // Only CriticalStrike is told apart; every other ability type gets the armour penetration
    // marker.
    const bool critical = type == AbilityTypes::CriticalStrike;
    const Template* marker = FindTemplate(critical ? _enemiesDatabase->CriticalStrikeEffect
                                                   : _enemiesDatabase->ArmorPenetrationEffect);
    if (!marker) {
        throw std::invalid_argument(std::string("UnitsContainer: the enemy settings name no ") +
                                    (critical ? "CriticalStrikeEffect" : "ArmorPenetrationEffect") +
                                    " template");
    }
    return *marker;
}

// The marker template is resolved before the idle lookup because its hash code is the key. A
// missing template name therefore throws even when idle markers exist.
HitEnemyBonusEffect& UnitsContainer::CreateHitEnemyEffect(EnemyController& enemy, AbilityTypes type) {
    const Template& marker = HitEnemyEffectTemplate(type);
    HitEnemyBonusEffect* idle = _idleHitEnemyBonusEffects.First(marker.HashCode);
    HitEnemyBonusEffect& created = idle ? *idle : CreateNewHitEnemyEffect(type);
    created.Set(enemy);
    return created;
}

// Copies start inactive and are injected before their Init, which puts them in their idle list.
EnemyController& UnitsContainer::CreateNewEnemy(const Template& enemy) {
    return CreateNew<EnemyController>(enemy, _enemies);
}

HpBarController& UnitsContainer::CreateNewEnemyInfo() {
    const Template* bar = FindTemplate(_enemiesDatabase->EnemyInfo);
    if (!bar) {
        throw std::invalid_argument(
            "UnitsContainer: the enemy settings name no health-bar template (EnemyInfo)");
    }
    return CreateNew<HpBarController>(*bar, _enemiesInfo);
}

// The checks run from the catalogue to the entry to the template, each with its own error, so a
// failed build tells which of the three is absent.
TowerController& UnitsContainer::CreateNewTower(std::int32_t hashCode) {
    if (!_towerGroupsDatabase) {
        throw std::logic_error(
            fmt::format("UnitsContainer: no tower catalogue is bound, so tower {} cannot be made", hashCode));
    }
    const TowerParameters* parameters = _towerGroupsDatabase->GetTower(hashCode);
    if (!parameters) {
        throw std::invalid_argument(
            fmt::format("UnitsContainer: the tower catalogue holds no tower with hash code {}", hashCode));
    }
    if (!HasTowerTemplate(*parameters)) {
        throw std::invalid_argument("UnitsContainer: no template was given or registered for tower \"" +
                                    parameters->Id + "\"");
    }
    // A given template source takes precedence over Resources. Without one, the check above has
    // already made sure that the tower's Id is registered before Load is called.
    const Template& templ =
        _towerTemplateSource ? _towerTemplateSource(*parameters) : Resources::Load(parameters->Id);
    return CreateNew<TowerController>(templ, _towers);
}

// With a source set the answer is true for every tower, as the source itself is not asked about
// this one.
bool UnitsContainer::HasTowerTemplate(const TowerParameters& parameters) const {
    return _towerTemplateSource || Resources::Contains(parameters.Id);
}

ExplosionController& UnitsContainer::CreateNewVfx(const Template& explosion) {
    return CreateNew<ExplosionController>(explosion, _explosions);
}

TrailController& UnitsContainer::CreateNewTrail(const Template& trail) {
    return CreateNew<TrailController>(trail, _trails);
}

// Looks the template up again by type, which gives the same one CreateHitEnemyEffect searched by,
// so the new marker can later be found under that hash code.
HitEnemyBonusEffect& UnitsContainer::CreateNewHitEnemyEffect(AbilityTypes type) {
    return CreateNew<HitEnemyBonusEffect>(HitEnemyEffectTemplate(type), _titles);
}
