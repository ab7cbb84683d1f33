// The laser tower: does not turn and has no cooldown; keeps up to ToolsCount beams at once, one per enemy in
// range, each ticking damage for as long as its enemy stays alive and in range. A looping hum plays while
// any beam is on.
#pragma once

#include "services/audio_manager.h"
#include "towers/tower_controller.h"

#include "platform/engine/math/curve.h"
#include "platform/engine/math/vector2.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

class EnemiesDatabaseSettings;
class ExplosionController;
class LaserController;
struct Template;

class LaserTower : public TowerController {
public:
    LaserTower();

    void Inject(const Container& container) override;

    // Template values: the emitter (a child of the tower), the beam template with the damage factor over a
    // beam's lifetime, whether the beams split the tower's damage, the emitter glow and the seconds between
    // two glows, the sound of a new beam, and how many glows, beams and teleport flashes to make ahead.
    void SetTool(::Transform* tool) { _tool = tool; }
    void SetLaser(const Template* laserTemplate, std::shared_ptr<const Curve> damageCurve,
                  bool decreaseDamageByCount) {
        _laserTemplate = laserTemplate;
        _damageCurve = std::move(damageCurve);
        _decreaseDamageByCount = decreaseDamageByCount;
    }
    void SetFireExplosion(const Template* fireExplosion, float timeVfxCreate) {
        _fireExplosion = fireExplosion;
        _timeVfxCreate = timeVfxCreate;
    }
    void SetImpactSound(std::string impactSound) { _impactSound = std::move(impactSound); }
    void SetPreLoadCounts(int vfxStartCount, int lasersStartCount, int teleportationEnemyVfxCount) {
        _vfxStartCount = vfxStartCount;
        _lasersStartCount = lasersStartCount;
        _teleportationEnemyVfxCount = teleportationEnemyVfxCount;
    }

    // The base set-up, then the beam hum for ShootSound, heard from the tower.
    TowerController& Init() override;
    void CreatePreLoadObjects() override;
    // A beam that ended itself lets go of its enemy; the last one silences the hum.
    void RemoveEnemyAndLaser(EnemyController* enemy, LaserController& laser);
    bool HoldsLaser(const LaserController& laser) const;

    // Where the beams start: the tower plus the emitter, in the units container's plane.
    Vector2 ToolPos() const;
    const std::shared_ptr<const Curve>& DamageCurve() const { return _damageCurve; }
    // The current targets and their beams.
    const std::vector<EnemyController*>& Enemies() const { return _enemies; }
    const std::vector<LaserController*>& Lasers() const { return _lasers; }
    const AudioInstance& LaserSound() const { return _laserSound; }

protected:
    void Update() override;
    void SearchTarget() override;
    void ResetValues() override;
    void OnDestroy() override;

private:
    void PreLoadGlows();
    bool IsHeld(const EnemyController& enemy) const;
    bool HasLaser(const EnemyController& enemy) const;
    // The nearest enemy of the list not yet held.
    EnemyController* FindNearestFreeEnemy(const std::vector<EnemyController*>& enemies);
    void UpdateLasers();
    void SetLasersDamageByCount();
    void StopLaserSound();
    void VfxCreatorUpdate();
    void CheckVfx();
    void TrackVfx();

    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;
    ::Transform* _tool = nullptr;
    const Template* _laserTemplate = nullptr;
    std::shared_ptr<const Curve> _damageCurve = std::make_shared<const Curve>(Curve::Constant(1.0f));
    bool _decreaseDamageByCount = false;
    const Template* _fireExplosion = nullptr;
    float _timeVfxCreate = 0.1f;
    std::string _impactSound;
    int _vfxStartCount = 2;
    int _lasersStartCount = 1;
    int _teleportationEnemyVfxCount = 2;

    std::vector<EnemyController*> _enemies;
    std::vector<LaserController*> _lasers;
    std::vector<ExplosionController*> _vfx;
    std::vector<EnemyController*> _freeEnemiesCash;
    float _timeVfxCreateTimer = std::numeric_limits<float>::max();
    AudioInstance _laserSound;
};
