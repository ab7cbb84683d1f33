// Laser tower.
#include "towers/laser_tower.h"

#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/explosion_controller.h"
#include "battle/units_container.h"
#include "progression/lab_updates_manager.h"
#include "towers/laser_controller.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <algorithm>
#include <stdexcept>

LaserTower::LaserTower() {
    _enemies.reserve(50);
    _lasers.reserve(10);
    _vfx.reserve(5);
    _freeEnemiesCash.reserve(50);
}

void LaserTower::Inject(const Container& container) {
    TowerController::Inject(container);
    // Without the enemy settings no teleport flash is made.
    _enemiesDatabase = container.TryResolve<EnemiesDatabaseSettings>();
}

TowerController& LaserTower::Init() {
    if (!_laserTemplate) {
        throw std::logic_error("LaserTower \"" + _parameters.Id + "\": the template gives no beam template");
    }
    TowerController::Init();
    if (_audioManager) {
        _laserSound = _audioManager->CreateInstance(_parameters.ShootSound, GetTransform().Position());
    }
    PreLoadGlows();
    return *this;
}

// Every tower, preloaded or built later, brings its glows: one every _timeVfxCreate at most, so with that
// many of its own (and one ending this frame) the pool and the tower's list never grow while it fires.
void LaserTower::PreLoadGlows() {
    if (!_fireExplosion) {
        return;
    }
    const ExplosionController& glow = _unitsContainer->CreateNewVfx(*_fireExplosion);
    const int glows = std::max(_vfxStartCount, glow.MostAliveAtOnce(_timeVfxCreate) + 1);
    for (int i = 1; i < glows; ++i) {
        _unitsContainer->CreateNewVfx(*_fireExplosion);
    }
    _vfx.reserve(static_cast<std::size_t>(glows));
}

// The hum goes with the tower: cut at once, not faded.
void LaserTower::OnDestroy() {
    _laserSound.Stop(AudioStopMode::Immediate);
    _laserSound.Release();
}

Vector2 LaserTower::ToolPos() const {
    return UnitPosition().XY() + (_tool ? _tool->LocalPosition().XY() : Vector2::Zero());
}

void LaserTower::Update() {
    SearchTarget();
    UpdateLasers();
    VfxCreatorUpdate();
    CheckVfx();
    TrackVfx();
    TowerController::Update();
}

bool LaserTower::IsHeld(const EnemyController& enemy) const {
    return std::find(_enemies.begin(), _enemies.end(), &enemy) != _enemies.end();
}

bool LaserTower::HasLaser(const EnemyController& enemy) const {
    return std::any_of(_lasers.begin(), _lasers.end(), [&enemy](const LaserController* laser) {
        return laser->Parameters().Enemy == &enemy;
    });
}

bool LaserTower::HoldsLaser(const LaserController& laser) const {
    return std::find(_lasers.begin(), _lasers.end(), &laser) != _lasers.end();
}

EnemyController* LaserTower::FindNearestFreeEnemy(const std::vector<EnemyController*>& enemies) {
    _freeEnemiesCash.clear();
    for (EnemyController* enemy : enemies) {
        if (!IsHeld(*enemy)) {
            _freeEnemiesCash.push_back(enemy);
        }
    }
    return FindNearestEnemyByDistance(_freeEnemiesCash);
}

// Beams fill up type by type of the priority list; inside a type the tower's own damage class comes first,
// then any class.
void LaserTower::SearchTarget() {
    const auto tools = static_cast<std::size_t>(std::max(_parameters.ToolsCount, 0));
    for (EnemyType type : _parameters.EnemyTypeToSearchPriority) {
        while (_enemies.size() < tools) {
            EnemyController* enemy = FindNearestFreeEnemy(
                GetEnemiesAtRadius(type, _parameters.DamageType, _parameters.RadiusFire));
            if (!enemy) {
                enemy = FindNearestFreeEnemy(
                    GetEnemiesAtRadius(type, DamageType::Universal, _parameters.RadiusFire));
            }
            if (!enemy) {
                break;
            }
            _enemies.push_back(enemy);
        }
    }
}

void LaserTower::UpdateLasers() {
    for (std::size_t i = 0; i < _lasers.size();) {
        LaserController* laser = _lasers[i];
        const EnemyController* enemy = laser->Parameters().Enemy.Get();
        if (enemy && IsHeld(*enemy)) {
            ++i;
            continue;
        }
        _lasers.erase(_lasers.begin() + static_cast<std::ptrdiff_t>(i));
        laser->GetGameObject().SetActive(false);
        SetLasersDamageByCount();
        if (_lasers.empty()) {
            StopLaserSound();
        }
    }
    for (EnemyController* enemy : _enemies) {
        if (HasLaser(*enemy)) {
            continue;
        }
        _lasers.push_back(&_unitsContainer->CreateLaser(*_laserTemplate, *this, *enemy, _parameters.Damage,
                                                        _parameters.Abilities));
        SetLasersDamageByCount();
        if (_lasers.size() == 1) {
            _laserSound.SetPosition(GetTransform().Position());
            _laserSound.Start();
        }
        if (_audioManager) {
            _audioManager->PlayOneShot(_impactSound, GetTransform().Position());
        }
    }
    if (_lasers.empty()) {
        return;
    }
    if (!IsAnimationPlay()) {
        ShowAnimation();
    }
    // A timer landing exactly on the interval restarts too, or the glows would stop for good. The glow is
    // made when its timer restarts, so a paused battle, whose timer stands still, makes no more of them.
    if (_timeVfxCreateTimer >= _timeVfxCreate) {
        _timeVfxCreateTimer = 0.0f;
        if (_fireExplosion) {
            _vfx.push_back(&_unitsContainer->CreateVfx(*_fireExplosion, ToolPos()));
        }
    }
}

// Every change of the beam count, a beam ending itself included, gives each beam its new share.
void LaserTower::SetLasersDamageByCount() {
    if (!_decreaseDamageByCount) {
        return;
    }
    const int count = static_cast<int>(_lasers.size());
    for (LaserController* laser : _lasers) {
        laser->SetDamage(_parameters.Damage, count);
    }
}

void LaserTower::RemoveEnemyAndLaser(EnemyController* enemy, LaserController& laser) {
    auto it = std::find(_lasers.begin(), _lasers.end(), &laser);
    // A beam of the tower's previous life: its enemy, if held again, belongs to a new beam.
    if (it == _lasers.end()) {
        return;
    }
    _lasers.erase(it);
    if (auto held = std::find(_enemies.begin(), _enemies.end(), enemy); held != _enemies.end()) {
        _enemies.erase(held);
    }
    SetLasersDamageByCount();
    if (_lasers.empty()) {
        StopLaserSound();
    }
}

void LaserTower::StopLaserSound() {
    _laserSound.Stop(AudioStopMode::AllowFadeout);
}

void LaserTower::VfxCreatorUpdate() {
    if (_timeVfxCreateTimer < _timeVfxCreate) {
        _timeVfxCreateTimer += Time::DeltaTime();
    }
}

void LaserTower::CheckVfx() {
    std::erase_if(_vfx, [](const ExplosionController* vfx) { return !vfx->GetGameObject().ActiveSelf(); });
}

void LaserTower::TrackVfx() {
    const Vector3 position(ToolPos());
    for (ExplosionController* vfx : _vfx) {
        vfx->Transform().SetLocalPosition(position);
    }
}

// The beams end themselves on their next frame, since the tower no longer lists them; the hum fades now.
void LaserTower::ResetValues() {
    TowerController::ResetValues();
    StopLaserSound();
    _enemies.clear();
    _lasers.clear();
    _vfx.clear();
    _timeVfxCreateTimer = std::numeric_limits<float>::max();
}

void LaserTower::CreatePreLoadObjects() {
    for (int i = 0; i < _lasersStartCount; ++i) {
        _unitsContainer->CreateNewLaser(*_laserTemplate).CreatePreLoadObjects();
    }
    if (!_labUpdatesManager || !_enemiesDatabase ||
        !_labUpdatesManager->IsBuyedAbilityTypes(AbilityTypes::Teleportation)) {
        return;
    }
    if (const Template* teleportation = UnitsContainer::FindTemplate(_enemiesDatabase->TeleportationVfx)) {
        for (int i = 0; i < _teleportationEnemyVfxCount; ++i) {
            _unitsContainer->CreateNewVfx(*teleportation);
        }
    }
}
