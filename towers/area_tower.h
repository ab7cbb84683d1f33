// The area tower: it never aims, but lets out a gas cloud whenever enemies come near. A cloud acts for a
// while and poisons, slows and strips the armour of every enemy inside the tower's radius, each enemy once
// per cloud. The tower usually carries the aura upgrades its neighbours borrow.
#pragma once

#include "towers/tower_controller.h"

#include <vector>

class AudioManager;
class EnemiesDatabaseSettings;
class GameObject;

class AreaTower : public TowerController {
public:
    // Editor values; set before Init.
    struct Settings {
        GameObject* Gas = nullptr;      // the cloud, replayed at each attack
        float AttackTime = 1.5f;        // seconds a cloud keeps acting
        float SlowDamage = 0.0f;        // slow damage each enemy takes per cloud
        float SlowDamagePercent = 0.0f; // shown as the slow statistic only
        float PoisonDamage = 0.0f;      // total poison damage per enemy per cloud
        float PoisonTime = 0.0f;        // seconds over which the poison acts
        float BallisticArmorDamagePercent = 0.0f;
        float EnergyArmorDamagePercent = 0.0f;
        float ArmorDamageTime = 0.0f; // seconds the armour stays weakened
        int FireEnemyVfxCount = 4;    // poison markers made ahead
        float TimeCallUpdate = 0.5f;  // the tower acts every so many seconds
    };
    void Configure(const Settings& settings);

    void Inject(const Container& container) override;

    // Poison per second, slow, radius, and the aura radius once the player owns a damage aura.
    const StatContainer::Stats& GetStats(const LabUpdatesManager& labUpdatesManager) override;
    // The same from the cloud's values alone; showAura when the player owns a damage aura.
    static void FillStats(const TowerParameters& parameters, float poisonDamage, float poisonTime,
                          float slowDamagePercent, bool showAura, StatContainer::Stats& stats);
    void CreatePreLoadObjects() override;

    // Seconds the current cloud still acts; 0 or less when none does.
    float AttackTimer() const { return _attackTimer; }
    const GameObject* Gas() const { return _gas; }

protected:
    void OnDisable() override;
    void Update() override;
    void SetTowerAbilities() override;
    void UpdateParameters() override;
    void AttackEnemy() override;
    void Shoot() override;

private:
    // One step of the cloud: the enemies in the radius it has not touched yet.
    void AttakUpdate();
    void PlayGasAnimation();
    bool IsAnyEnemyInRadius() const;

    const EnemiesDatabaseSettings* _enemiesDatabase = nullptr;

    GameObject* _gas = nullptr;
    float _attackTime = 1.5f;
    float _slowDamage = 0.0f;
    float _slowDamagePercent = 0.0f;
    float _poisonDamage = 0.0f;
    float _poisonTime = 0.0f;
    float _ballisticArmorDamagePercent = 0.0f;
    float _energyArmorDamagePercent = 0.0f;
    float _armorDamageTime = 0.0f;
    int _fireEnemyVfxCount = 4;

    float _poisonDamageBase = 0.0f;
    float _poisonTimeBase = 0.0f;
    float _attackTimer = 0.0f;
    std::vector<EnemyController*> _attackEnemies;
    float _timeAfterCallUpdate = 0.0f;
    float _timeCallUpdate = 0.5f;
    StatContainer::Stats _statsCash;
};
