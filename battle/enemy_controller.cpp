// Enemies: spawn, walk, hits, slowing, burning, armour weakening, teleport, death and escape.
#include "battle/enemy_controller.h"

#include "battle/battle_report.h"
#include "towers/tile_tower.h"
#include "towers/tower_controller.h"

#include "abilities/player_abilities_manager.h"
#include "battle/battle_manager.h"
#include "battle/enemies_database_settings.h"
#include "battle/hp_bar_controller.h"
#include "battle/isometric_math.h"
#include "battle/road_controller.h"
#include "battle/roads_container.h"
#include "battle/trail_controller.h"
#include "battle/units_container.h"
#include "towers/tower_abilities.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/time.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace {

// Runs an enemy's life on a road, from spawn to death or escape. Inject and Init prepare the
// object, then Set starts a life by resetting what the last one left behind. Hits arrive through
// TakeDamage, while burns, slows and armour weakenings are queued in lists that Update runs down
// frame by frame before it takes the walking step. A kill and an escape both clear _isAlive before
// the object is deactivated, and the methods that deal damage or effects do nothing once it is
// false.
constexpr float Deg2Rad = 0.017453292f;
// Closer than this the enemy stands on its target point.
constexpr float ArrivedSqrDistance = 9.9999994e-11f;
constexpr std::size_t PositionTrailCapacity = 50;
// A hit marker shows only when an ability raised the hit by more than this.
constexpr float MarkerThreshold = 0.01f;

// Takes the first expired entry (nothing left of it) or a new one, so repeated hits do not grow the lists.
template <class V> V& FreeEntry(std::pmr::vector<V>& entries, float V::*left) {
    // The member pointer says which field holds what is left: x for slows and burns, y for armour
    // weakenings. The returned reference is good only until the list grows again, so callers fill
    // it at once.
    for (V& entry : entries) {
        if (entry.*left <= 0.0f) {
            return entry;
        }
    }
    return entries.emplace_back();
}

} // namespace

void EnemyController::Inject(const Container& container) {
    IsometricUnit::Inject(container);
    _battleManager = &container.Resolve<BattleManager>();
    _roadsContainer = &container.Resolve<RoadsContainer>();
    _enemiesDatabase = &container.Resolve<EnemiesDatabaseSettings>();
    // Scenes without the player's skills (tests of the enemy alone) hit at plain damage.
    _playerAbilitiesManager = container.TryResolve<PlayerAbilitiesManager>();
}

// Prepares the object once, before any Set: checks the parts the template must supply, copies the
// shared slow settings, looks up the effect templates and reserves the lists. It joins the pool
// last, when nothing is left to throw over a missing part.
EnemyController& EnemyController::Init() {
    const std::string& name = GetGameObject().Name();
    if (!_center || !_infoDock || !_fireContainer) {
        throw std::invalid_argument("EnemyController \"" + name +
                                    "\": the template needs its centre, health-bar dock and fire container");
    }
    InitGraphic();
    UpdateDamageCoefs();
    _slowRegenegation = _enemiesDatabase->SlowEnergyRegenerationPerSec;
    _slowEnergyMin = _enemiesDatabase->SlowEnergyMin;
    _slowEnergyMax = _enemiesDatabase->SlowEnergyMax;
    _slowEnergyCoefMin = _enemiesDatabase->SlowCoefMin;
    _startVfx = UnitsContainer::FindTemplate(_enemiesDatabase->StartVfx);
    _endVfx = UnitsContainer::FindTemplate(_enemiesDatabase->EndVfx);
    _teleportationVfx = UnitsContainer::FindTemplate(_enemiesDatabase->TeleportationVfx);
    _fireTemplate = UnitsContainer::FindTemplate(_enemiesDatabase->FireTemplate);
    // Matches the cap Update keeps on the trail, so adding a point does not reallocate.
    _enemyPositionValues.reserve(PositionTrailCapacity);
    // In the enemy's own room.
    _slowDamages.reserve(EffectListCapacity);
    _poisonDamages.reserve(EffectListCapacity);
    _poisonSources.reserve(EffectListCapacity);
    _armorDamages.reserve(EffectListCapacity);
    _unitsContainer->AddToPool(*this);
    return *this;
}

// Starts a new life on the line's road. The effect lists, counts and timers are reset because the
// object is reused, and a road too short to walk throws before a health bar is made or the object
// is activated.
void EnemyController::Set(const EnemyLineSettings& line) {
    _lineSettings = line;
    SetSlowCoef(1.0f);
    _parameters.Lives = line.Lives;

    _ballisticDamageDecreaseCoef = 0.0f;
    _energyDamageDecreaseCoef = 0.0f;
    UpdateDamageCoefs();
    SetAreaTowerDamagesCount(0.0f);
    SetAreaTowerArmorDamagesCount(0.0f);
    _animationTimeScale = 1.0f;
    _slowEnergy = _slowEnergyMax;
    _slowEnergyByAbilities = 0.0f;
    UpdateColor();

    RoadController& road = _roadsContainer->GetRoad(line.Road);
    if (road.Road().size() < 2) {
        throw std::invalid_argument(
            fmt::format("EnemyController \"{}\": road {} has {} points, a walk needs 2",
                        GetGameObject().Name(), line.Road, road.Road().size()));
    }
    _parameters.RoadController = &road;
    _road = &road.Road();
    _speed = _parameters.Speed;
    _roadOffsetCurrent = road.GetUnitOffset();
    // Needs the road and the lane offset assigned just above, since it reads both. It also works
    // out _roadOffsetCurrentCheckpoint, which the starting position below uses.
    SetNextCheckpointId(1);
    if (road.Road().size() == 2) {
        // A single segment has no corner to aim at: the enemy keeps the lane it entered on, rather than
        // whatever corner its previous life ended with.
        _roadOffsetNextCheckpoint = _roadOffsetCurrentCheckpoint;
    }
    Transform().SetLocalPosition(Vector3(road.Road()[0] + _roadOffsetCurrentCheckpoint));

    _infoBar = &_unitsContainer->CreateEnemyInfo(*this);
    _info = _infoBar;

    if (_canPlayAnimationReverse) {
        _isReverseAnimation = Random::Global().Range(0, 2) == 0;
    }

    _enemyPositionValues.clear();
    _enemyTeleportValues = {};
    _slowDamages.clear();
    _poisonDamages.clear();
    _poisonSources.clear();
    _armorDamages.clear();
    _slowDamagesLive = false;
    _poisonDamagesLive = false;
    _armorDamagesLive = false;
    _timeAlive = 0.0f;
    // The timer starts full, so the first Update with time passing already saves a point near the
    // road's start for Teleportation to return to.
    _timeToNextSave = _timeToSavePosition;

    GetGameObject().SetActive(true);
    _isAlive = true;
    PlayVfx(_startVfx);
}

// Aims the enemy at road point k and works out its lane offset there. k must be at least 1,
// because the segment runs from point k - 1. When k equals the point count only the number is
// stored, and Update reads that as the end of the road.
void EnemyController::SetNextCheckpointId(int k) {
    _nextCheckpointIdTEMP = k;
    const std::vector<Vector2>& road = _parameters.RoadController->Road();
    const int count = static_cast<int>(road.size());
    if (k >= count) {
        return;
    }
    const auto at = [&road](int i) { return road[static_cast<std::size_t>(i)]; };
    SetAngle(static_cast<float>(IsometricMath::GetAngleBetween(at(k - 1), at(k))));
    const float r = _roadOffsetCurrent;
    const float phi = Angle() * Deg2Rad;
    _roadOffsetCurrentCheckpoint = {r * std::sin(phi), r * std::cos(phi)};
    // On the last segment there is no corner ahead, so the offset of the last corner stays in
    // force; its sideways part is already this segment's lane.
    if (k + 1 < count) {
        const float psi = static_cast<float>(IsometricMath::GetAngleBetween(at(k), at(k + 1))) * Deg2Rad;
        // The lane of the segment after the corner meets this one's where the enemy turns.
        if (static_cast<int>(_roadOffsetCurrentCheckpoint.x * 100.0f) == 0) {
            // This segment's lane is shifted along y only, so the corner keeps that y and takes x
            // from the next segment. With r = 0.2, an angle of 0 and then 90 degrees gives a
            // corner offset of (-0.2, 0.2).
            _roadOffsetNextCheckpoint = {-(r * std::sin(psi)), _roadOffsetCurrentCheckpoint.y};
        }
        // Scaling by 100 and cutting to an integer treats anything smaller than 0.01 as zero,
        // which is needed because the cosine of 90 degrees in floats is not exactly 0.
        if (static_cast<int>(_roadOffsetCurrentCheckpoint.y * 100.0f) == 0) {
            // The lane of such a segment lies at minus r sin(phi), the same sign the branch above
            // uses for the segment after a corner. With r = 0.2, 90 and then 0 degrees gives
            // (-0.2, 0.2), so the enemy does not switch sides between segments.
            _roadOffsetNextCheckpoint.x = -_roadOffsetCurrentCheckpoint.x;
            _roadOffsetCurrentCheckpoint.x = _roadOffsetNextCheckpoint.x;
            _roadOffsetNextCheckpoint.y = r * std::cos(psi);
        }
    }
}

void EnemyController::Update() {
    const float dt = Time::DeltaTime();

    // The enemy keeps walking while the delay runs. When it ends, the checkpoint must be restored
    // along with the position, or the enemy would head straight for the point it was walking to
    // before the jump.
    if (_enemyTeleportValues.TimeDelay > 0.0f) {
        _enemyTeleportValues.TimeDelay -= dt;
        if (_enemyTeleportValues.TimeDelay <= 0.0f) {
            const EnemyPositionValues& target = _enemyTeleportValues.Position;
            Transform().SetLocalPosition(Vector3(target.Pos));
            SetNextCheckpointId(target.NextCheckpointId);
            if (_teleportationVfx) {
                _unitsContainer->CreateVfx(*_teleportationVfx, CenterPos(), _teleportationVfxSize);
            }
        }
    }

    if (_slowDamagesLive) {
        bool live = false;
        // x is the energy still to drain and y the drain per second. Spent entries stay in the
        // list for FreeEntry to reuse, and the live flag lets later frames skip the loop once none
        // is running.
        for (Vector2& drain : _slowDamages) {
            if (drain.x > 0.0f) {
                _slowEnergy = Mathf::Clamp(_slowEnergy - dt * drain.y, _slowEnergyMin, _slowEnergyMax);
                drain.x -= dt * drain.y;
            }
            live = live || drain.x > 0.0f;
        }
        _slowDamagesLive = live;
    }

    if (_armorDamagesLive) {
        bool live = false;
        // x is the percentage, y the seconds left and z the damage type. On expiry the same
        // percentage is applied with a minus sign, which takes back what TakeArmorDamage added.
        for (Vector3& weakening : _armorDamages) {
            if (weakening.y > 0.0f) {
                weakening.y -= dt;
                if (weakening.y <= 0.0f) {
                    SetAreaTowerArmorDamagesCount(_areaTowerArmorDamagesCountTEMP - 1.0f);
                    ApplyArmorDamage(-weakening.x, static_cast<DamageType>(static_cast<int>(weakening.z)));
                }
            }
            live = live || weakening.y > 0.0f;
        }
        _armorDamagesLive = live;
    }

    if (_poisonDamagesLive) {
        bool live = false;
        // x is the damage left, y the damage per second and z the damage type. The source of a
        // burn sits at the same index in _poisonSources, hence the pointer subtraction.
        for (Vector3& burn : _poisonDamages) {
            if (burn.x > 0.0f) {
                const float damage = burn.y * dt;
                const BattleReport::DamageSource source(
                    _poisonSources[static_cast<std::size_t>(&burn - _poisonDamages.data())]);
                TakeDamage(damage, static_cast<DamageType>(static_cast<int>(burn.z)));
                // A killing tick must end the whole Update: OnDisable clears _infoBar, which the
                // walking step further down uses.
                if (!_isAlive) {
                    return;
                }
                // The burn runs down by its damage before armour, so armour lowers what the enemy
                // loses but not how long it burns. A burn of 12 over 3 seconds ticks at 4 per
                // second and ends after 3 seconds either way.
                burn.x -= damage;
                if (burn.x <= 0.0f) {
                    SetAreaTowerDamagesCount(_areaTowerDamagesCountTEMP - 1.0f);
                }
            }
            live = live || burn.x > 0.0f;
        }
        _poisonDamagesLive = live;
    }

    // Exact comparison works here because the clamping returns the limit itself once it is
    // reached. At rest the factor is simply 1.
    if (_slowEnergy == _slowEnergyMax && _slowEnergyByAbilities == 0.0f) {
        SetSlowCoef(1.0f);
    } else {
        // Refills the energy even while drains are running, so a slow has to outpace the
        // regeneration to build up.
        _slowEnergy = Mathf::Min(_slowEnergy + _slowRegenegation * dt, _slowEnergyMax);
        const float e = Mathf::Clamp(_slowEnergy - _slowEnergyByAbilities, _slowEnergyMin, _slowEnergyMax);
        // Maps energy from 0 to the maximum onto the smallest factor up to 1. With a smallest
        // factor of 0.5 and a maximum of 10, energy 4 gives 0.5 + 0.5 * 0.4 = 0.7. Energy below
        // zero still gives 0.5, so a deep drain prolongs the slow instead of strengthening it:
        // from -10, at 5 per second, it takes two seconds to get back to 0.
        SetSlowCoef(Mathf::Max(_slowEnergyCoefMin,
                               _slowEnergyCoefMin - (_slowEnergyCoefMin - 1.0f) * (e / _slowEnergyMax)));
        _slowEnergyByAbilities = Mathf::Max(0.0f, _slowEnergyByAbilities - _slowRegenegation * dt);
    }

    // The factor reaches 0 only if the smallest allowed factor is 0; the enemy then stands still,
    // but its timers below go on.
    if (_slowCoefTEMP != 0.0f) {
        UpdateViewAnimation(true);
        const std::vector<Vector2>& road = *_road;
        const Vector2 target =
            road[static_cast<std::size_t>(_nextCheckpointIdTEMP)] + _roadOffsetNextCheckpoint;
        // MoveTowards stops at the target instead of passing it, which is why the tiny arrival
        // distance is enough. What is left of the step at a corner is dropped, so at most one
        // checkpoint is passed per frame.
        const Vector2 position =
            Mathf::MoveTowards(Transform().LocalPosition().XY(), target, _speed * _slowCoefTEMP * dt);
        Transform().SetLocalPosition(Vector3(position));
        _infoBar->SetPosition(position);
        if ((target - position).SqrMagnitude() < ArrivedSqrDistance) {
            SetNextCheckpointId(_nextCheckpointIdTEMP + 1);
            if (_nextCheckpointIdTEMP == static_cast<int>(road.size())) {
                // Gone for good: a hit still on its way must neither kill it nor pay for it.
                _isAlive = false;
                _battleManager->Report().OnLeak(RoadIndex(), _parameters.Id);
                _battleManager->OnLoseLive(_parameters.Id);
                GetGameObject().SetActive(false);
                PlayVfx(_endVfx);
                return;
            }
        }
    }

    _timeAlive += dt;
    _timeToNextSave += dt;
    if (_timeToNextSave > _timeToSavePosition) {
        _timeToNextSave = 0.0f;
        // The trail keeps the last PositionTrailCapacity points (two and a half minutes of walking), so a
        // long life neither grows it nor allocates; a teleport reaching further back lands on the oldest.
        if (_enemyPositionValues.size() == PositionTrailCapacity) {
            _enemyPositionValues.erase(_enemyPositionValues.begin());
        }
        // Points are appended in time order, oldest first; Teleportation relies on that order.
        _enemyPositionValues.push_back({Transform().LocalPosition().XY(), _nextCheckpointIdTEMP, _timeAlive});
    }
}

// Applies one hit and returns whether the enemy is still alive afterwards. The armour factor k and
// the damage are kept apart until the end, so abilities can raise either one before they are
// multiplied.
bool EnemyController::TakeDamage(float damage, DamageType type,
                                 const std::vector<std::shared_ptr<TowerAbilities>>& abilities,
                                 bool special) {
    if (!_isAlive) {
        return false;
    }
    float k = 1.0f;
    switch (type) {
    case DamageType::Ballistic:
        k = _ballisticDamageCoef;
        break;
    case DamageType::Energy:
        k = _energyDamageCoef;
        break;
    case DamageType::Universal:
        // Universal damage uses the larger factor, that is, the weaker of the two armours.
        k = Mathf::Max(_ballisticDamageCoef, _energyDamageCoef);
        break;
    }
    // Abilities act in list order on the values as they stand, so a critical strike listed before
    // a burn also raises the damage the burn is given.
    for (const std::shared_ptr<TowerAbilities>& ability : abilities) {
        switch (ability->Type()) {
        case AbilityTypes::CriticalStrike: {
            const float raised = ability->CountDamageWithCriticalStrike(damage, special);
            if (raised - damage > MarkerThreshold) {
                _unitsContainer->CreateHitEnemyEffect(*this, AbilityTypes::CriticalStrike);
            }
            damage = raised;
            break;
        }
        case AbilityTypes::ArmorPenetration: {
            const float raised = ability->CountArmorDamageCoef(k, special);
            if (raised - k > MarkerThreshold) {
                _unitsContainer->CreateHitEnemyEffect(*this, AbilityTypes::ArmorPenetration);
            }
            k = raised;
            break;
        }
        case AbilityTypes::ArmorPenetrationArea:
            k = ability->CountArmorDamageCoef(k, special);
            break;
        case AbilityTypes::Burn:
            ability->Burn(*this, damage, type, special);
            break;
        case AbilityTypes::Slow:
            ability->Slow(*this, special);
            break;
        case AbilityTypes::Teleportation:
            ability->Teleportation(*this, special);
            break;
        default:
            break;
        }
    }
    // Doubling comes after the abilities, so a burn receives the undoubled damage. Its ticks come
    // back through this method and are doubled then if the skill is active.
    if (_playerAbilitiesManager && _playerAbilitiesManager->IsDamageX2SkillActive()) {
        damage *= 2.0f;
    }
    // An air strike hits with the largest float, which doubles to infinity: an enemy immune to the hit's type
    // takes nothing rather than 0 x infinity.
    const float hpBefore = _infoBar->Hp();
    const bool alive = _infoBar->TakeDamage(k == 0.0f ? 0.0f : k * damage);
    const TileTower* source = BattleReport::CurrentSource();
    const TowerController* tower = source ? source->Tower() : nullptr;
    // The hit is reported as health really lost, so damage beyond what the enemy had is not
    // counted. This has to come before Die, because OnDisable clears the bar that Hp is read from.
    _battleManager->Report().OnDamage(source,
                                      tower ? std::string_view(tower->Parameters().Id) : std::string_view(),
                                      hpBefore - _infoBar->Hp(), !alive);
    if (alive) {
        return true;
    }
    Die();
    return false;
}

// Finds the road by address, since the enemy keeps a pointer to its controller and not an index.
// Gives -1 if no road matches.
int EnemyController::RoadIndex() const {
    for (int i = 0; i < _roadsContainer->RoadCount(); ++i) {
        if (&_roadsContainer->GetRoad(i) == _parameters.RoadController) {
            return i;
        }
    }
    return -1;
}

void EnemyController::Die() {
    // Not alive before anyone hears of it, so nothing reached from the report can kill it twice.
    _isAlive = false;
    GetGameObject().SetActive(false);
    if (!_explosions.empty()) {
        const int pick = Random::Global().Range(0, static_cast<int>(_explosions.size()));
        PlayVfx(_explosions[static_cast<std::size_t>(pick)]);
    }
    _battleManager->OnKillEnemy(_parameters);
}

void EnemyController::TakePoisonDamage(float damage, float time, DamageType type) {
    // A burn with nothing to burn would hold the fire on for good.
    if (!_isAlive || damage <= 0.0f) {
        return;
    }
    // Update takes this count down once when the burn ends, so each accepted burn must add exactly
    // one, or the fire would go out early or stay lit.
    SetAreaTowerDamagesCount(_areaTowerDamagesCountTEMP + 1.0f);
    Vector3& burn = FreeEntry(_poisonDamages, &Vector3::x);
    burn = {damage, damage / time, static_cast<float>(type)};
    // The burn's damage is the tower's that set it alight, whenever it ticks.
    _poisonSources.resize(_poisonDamages.size());
    _poisonSources[static_cast<std::size_t>(&burn - _poisonDamages.data())] = BattleReport::CurrentSource();
    _poisonDamagesLive = true;
}

void EnemyController::TakeSlowDamage(float slowDamage) {
    if (!_isAlive) {
        return;
    }
    // Amount and rate are the same number, so a slow drains over one second whatever its size: 4
    // energy goes at 4 per second.
    FreeEntry(_slowDamages, &Vector2::x) = {slowDamage, slowDamage};
    _slowDamagesLive = true;
}

void EnemyController::TakeArmorDamage(float damageInPercent, float time, DamageType type) {
    // A weakening that never runs down would never be taken back.
    if (!_isAlive || time <= 0.0f) {
        return;
    }
    SetAreaTowerArmorDamagesCount(_areaTowerArmorDamagesCountTEMP + 1.0f);
    ApplyArmorDamage(damageInPercent, type);
    FreeEntry(_armorDamages, &Vector3::y) = {damageInPercent, time, static_cast<float>(type)};
    _armorDamagesLive = true;
}

// Adds to the damage factor and does not multiply it; a negative percentage undoes an earlier one.
// With 50 percent ballistic armour, a weakening of 20 raises the factor from 0.5 to 0.7, and -20
// brings it back.
void EnemyController::ApplyArmorDamage(float damageInPercent, DamageType type) {
    if (type == DamageType::Energy) {
        _energyDamageDecreaseCoef += damageInPercent / 100.0f;
    } else if (type == DamageType::Ballistic) {
        _ballisticDamageDecreaseCoef += damageInPercent / 100.0f;
    }
    UpdateDamageCoefs();
}

void EnemyController::SetSlowEnergyByAbilities(float value) {
    if (!_isAlive) {
        return;
    }
    // Values do not add up; the stronger one stays. With 6 still active, a new 4 changes nothing.
    // Update lets the value fade at the regeneration rate.
    _slowEnergyByAbilities = Mathf::Max(_slowEnergyByAbilities, value);
}

// Chooses a saved point to send the enemy back to and starts the delay; Update makes the jump
// itself. Nothing happens if no point has been saved.
void EnemyController::Teleportation(float timeAgo) {
    if (!_isAlive || _enemyPositionValues.empty()) {
        return;
    }
    const EnemyPositionValues* candidate = &_enemyPositionValues.front();
    for (const EnemyPositionValues& saved : _enemyPositionValues) {
        // Later matches overwrite earlier ones, so the newest point older than timeAgo wins. With
        // points at 0, 3, 6 and 9 seconds, an age of 10 and timeAgo 3, the point at 6 is taken. If
        // none is old enough, the oldest stays chosen.
        if (timeAgo < _timeAlive - saved.TimeInSec) {
            candidate = &saved;
        }
    }
    if (_timeAlive - candidate->TimeInSec < _timeToSavePosition) {
        return; // too short a jump
    }
    if (_teleportationVfx) {
        _unitsContainer->CreateVfx(*_teleportationVfx, CenterPos(), _teleportationVfxSize);
    }
    // Copies the point before the trail is cleared, since candidate points into that list.
    _enemyTeleportValues = {*candidate, _timeDelayTeleportation};
    // Sets the timer so that the next save falls due as the delay runs out and the new trail
    // starts at the landing point. With an interval of 3 and a delay of 0.5 it starts at 2.5.
    _timeToNextSave = _timeToSavePosition - _timeDelayTeleportation;
    _enemyPositionValues.clear();
}

Vector2 EnemyController::CenterPos() const {
    return Transform().LocalPosition().XY() + _center->LocalPosition().XY();
}

void EnemyController::SetSlowCoef(float value) {
    _slowCoefTEMP = value;
    UpdateColor();
    _animationTimeScale = value;
}

void EnemyController::SetAreaTowerDamagesCount(float value) {
    _areaTowerDamagesCountTEMP = value;
    if (value > 0.0f) {
        // Further burns only raise the count; one fire is shared until the count is back at zero.
        if (!_currentFireEffect && _fireTemplate) {
            _currentFireEffect = &_unitsContainer->CreateTrail(*_fireTemplate, *_fireContainer);
        }
    } else if (TrailController* fire = _currentFireEffect.Get()) {
        fire->StopImmediately();
        _currentFireEffect = nullptr;
    }
}

void EnemyController::SetAreaTowerArmorDamagesCount(float value) {
    _areaTowerArmorDamagesCountTEMP = value;
    UpdateColor();
}

void EnemyController::UpdateDamageCoefs() {
    // The factor is the share of damage let through plus any weakening. Armour of 30 percent gives
    // 0.7, and a weakening of 20 makes it 0.9; full armour without weakening gives 0, which
    // TakeDamage treats as immune.
    _ballisticDamageCoef =
        _ballisticDamageDecreaseCoef + (100.0f - _parameters.BallisticArmorPercent) / 100.0f;
    _energyDamageCoef = _energyDamageDecreaseCoef + (100.0f - _parameters.EnergyArmorPercent) / 100.0f;
}

void EnemyController::UpdateColor() {
    // Slowing dims red and green, which leaves a blue tint: a factor of 0.5 gives 1 - 0.5 / 2.5 =
    // 0.8. Weakened armour lowers green and blue instead, so with a smallest factor of 0.5 an
    // unslowed enemy turns (1, 0.8, 0.8). Alpha is kept.
    const float red = 1.0f - (1.0f - _slowCoefTEMP) / 2.5f;
    const float m = 1.0f - (1.0f - _slowEnergyCoefMin) / 2.5f;
    if (_areaTowerArmorDamagesCountTEMP > 0.0f) {
        _enemyColor = {red, red - (1.0f - m), m, _enemyColor.a};
    } else {
        _enemyColor = {red, red, 1.0f, _enemyColor.a};
    }
}

void EnemyController::PlayVfx(const Template* vfx) {
    if (vfx) {
        _unitsContainer->CreateVfx(*vfx, CenterPos());
    }
}

void EnemyController::OnEnable() {
    _unitsContainer->ActivateFromPool(*this);
}

void EnemyController::OnDisable() {
    // The pool and the health bar may already be gone when this runs, so both handles are checked
    // before use.
    if (UnitsContainer* pool = _unitsContainer.Get()) {
        pool->DisableFromPool(*this);
    }
    if (HpBarController* info = _info.Get()) {
        info->GetGameObject().SetActive(false);
    }
    _info = nullptr;
    _infoBar = nullptr;
    // The fire goes out with its carrier and is forgotten, so no later life stops a trail reused elsewhere.
    SetAreaTowerDamagesCount(0.0f);
    ResetValues();
}

StatContainer::Stats EnemyController::GetStats(const EnemyParameters& parameters) {
    using StatType = StatContainer::StatType;
    StatContainer::Stats stats;
    // Armour is listed only when the enemy has some; speed, price and type are listed
    // unconditionally.
    if (parameters.BallisticArmorPercent > 0.0f) {
        stats.emplace_back(StatType::EnemyBallisticArmor, Vector2{parameters.BallisticArmorPercent, 1.0f});
    }
    if (parameters.EnergyArmorPercent > 0.0f) {
        stats.emplace_back(StatType::EnemyEnergyArmor, Vector2{parameters.EnergyArmorPercent, 1.0f});
    }
    stats.emplace_back(StatType::EnemySpeed, Vector2{parameters.Speed, 1.0f});
    stats.emplace_back(StatType::Price, Vector2{static_cast<float>(parameters.Price), 1.0f});
    stats.emplace_back(StatType::EnemyType, Vector2{static_cast<float>(parameters.Type), 1.0f});
    return stats;
}
