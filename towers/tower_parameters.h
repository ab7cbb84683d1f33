// The statistics record of one tower: edited on the tower's template, copied into every live tower, which
// then fills the run-time fields.
#pragma once

#include "battle/damage_type.h"
#include "battle/enemy_type.h"
#include "towers/search_type.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TowerAbilities;
class TowerController;

struct TowerParameters {
    std::string Id;
    float Damage = 0.0f;                    // one hit: a bullet, a pellet, a laser tick, a rocket
    float RadiusFire = 0.0f;                // battle-field units
    float AuraRadius = 0.0f;                // 0 for towers without an aura
    float FireSpeed = 0.0f;                 // shots per second
    float RotationSpeed = 0.0f;             // degrees per second
    int ToolsCount = 1;                     // barrels, beams or rockets per salvo
    int AngBetweenTargetFireConditions = 0; // degrees
    float TimeShootDelay = 0.0f;            // seconds from the decision to fire to the shot
    ::DamageType DamageType = ::DamageType::Ballistic;
    ::SearchType SearchType = ::SearchType::ByAngle;
    std::vector<EnemyType> EnemyTypeToSearchPriority; // the types it can attack, preferred first
    std::vector<const TowerParameters*> NextTowers;   // in the order the tower menu offers them
    int Price = 0;                                    // battle money to build it or upgrade into it
    std::string Ico;                                  // sprite id of the menu icon
    std::string BuildSound;                           // audio event paths
    std::string ShootSound;
    std::string BuildAchievementId; // may be empty
    std::int32_t HashCode = 0;      // hash of Id

    // Run-time only. An aura's armour penetration is shared with every tower it covers, hence shared_ptr.
    std::vector<std::shared_ptr<TowerAbilities>> Abilities;
    std::vector<TowerController*> AuraTowers;
    float RadiusSearch = 0.0f;
    float TimeToShoot = 0.0f;
    float TimeAfterShoot = 0.0f; // 0 or less: ready to fire
    int SellPrice = 0;
    int DowngradePrice = 0;

    // Every field is copied; the two run-time lists become lists of their own holding the same elements,
    // while NextTowers and the priority list keep pointing at the same towers.
    void Clone(const TowerParameters& parameters) { *this = parameters; }
};
