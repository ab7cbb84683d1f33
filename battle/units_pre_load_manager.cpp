// Preloading of the battle's pools.
#include "battle/units_pre_load_manager.h"

#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/scene_switch_manager.h"
#include "progression/lab_updates_manager.h"
#include "towers/tower_controller.h"
#include "towers/tower_groups_database.h"

#include "platform/di/container.h"
#include "platform/engine/template.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// Works out how many objects the chosen level can need and makes them idle through the container's
// CreateNew methods. Inject must run before Create, which makes towers first and enemies second.
// Towers depend on the lab and the catalogue; enemies, their bars and effects depend on the
// level's waves, which are first reduced to a peak per kind and a largest wave total.
void UnitsPreLoadManager::Inject(const Container& container) {
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _sceneSwitchManager = &container.Resolve<SceneSwitchManager>();
    _enemiesDatabase = &container.Resolve<EnemiesDatabaseSettings>();
    // Without a tower catalogue or lab there is no tower the player could build, so none is made ahead.
    _towerGroupsDatabase = container.TryResolve<TowerGroupsDatabase>();
    _labUpdatesManager = container.TryResolve<LabUpdatesManager>();
}

void UnitsPreLoadManager::Create() {
    CreateTowers();
    CreateEnemies();
}

// Only the towers the lab lets the player build, each with the effects it fires.
void UnitsPreLoadManager::CreateTowers() {
    if (!_towerGroupsDatabase || !_labUpdatesManager) {
        return;
    }
    for (const TowerGroupDatabase& group : _towerGroupsDatabase->Groups) {
        for (const TowerParameters* tower : group.Towers) {
            // A tower this scene has no template for cannot be built here either.
            if (!_labUpdatesManager->IsTowerUnlocked(*tower) || !_unitsContainer->HasTowerTemplate(*tower)) {
                continue;
            }
            for (int i = 0; i < _countTowers; ++i) {
                // The effects are made per tower copy, so raising _countTowers multiplies them
                // too.
                _unitsContainer->CreateNewTower(tower->HashCode).CreatePreLoadObjects();
            }
        }
    }
}

// Each kind gets as many enemies as the most of it any one wave holds, and the bars the largest wave needs.
void UnitsPreLoadManager::CreateEnemies() {
    // Towers have already been made when this is reached, so a missing level fails only after that
    // step.
    const EnemyLevelDatabaseSettings* level = _sceneSwitchManager->Level();
    if (!level) {
        throw std::logic_error("UnitsPreLoadManager: no level has been chosen to preload");
    }
    std::vector<std::pair<std::int32_t, int>> kinds; // merged, in order of first appearance
    int largestWave = 0;
    for (const EnemyWaveSettings& wave : level->Waves) {
        // Fresh for each wave, since the peaks compare waves and do not add them up.
        std::unordered_map<std::int32_t, int> perKind;
        int waveTotal = 0;
        for (const EnemyLineSettings& line : wave.Lines) {
            if (!line.Enemy) {
                throw std::invalid_argument("UnitsPreLoadManager: level \"" + level->Name +
                                            "\" has a line without an enemy kind");
            }
            // A line of no enemies spawns nothing, so it adds nothing.
            const int count = std::max(line.Count, 0);
            const std::int32_t hash = line.Enemy->Parameters.HashCode;
            // Lines of the same kind within one wave add up: 3 and 2 count as 5.
            perKind[hash] += count;
            waveTotal += count;
            // Counts are never negative here, so the running total ends at its highest and may be
            // compared inside the loop.
            largestWave = std::max(largestWave, waveTotal);
            if (std::none_of(kinds.begin(), kinds.end(),
                             [hash](const auto& kind) { return kind.first == hash; })) {
                kinds.emplace_back(hash, 0);
            }
        }
        // Say wave one holds 5 of A and 1 of B, and wave two 4 of each. The peaks are 5 and 4, so
        // 9 enemies are made, but the largest wave is 8, so 8 bars.
        for (auto& [hash, most] : kinds) {
            if (auto it = perKind.find(hash); it != perKind.end()) {
                most = std::max(most, it->second);
            }
        }
    }

    std::vector<const Template*> explosions;
    for (const auto& [hash, count] : kinds) {
        // The template is looked up through the catalogue's entry, not the line's own Enemy, so
        // even a kind with a peak of 0 must be in the catalogue.
        auto kind = std::find_if(
            _enemiesDatabase->Enemies.begin(), _enemiesDatabase->Enemies.end(),
            [hash = hash](const EnemyKind& candidate) { return candidate.Parameters.HashCode == hash; });
        if (kind == _enemiesDatabase->Enemies.end()) {
            throw std::invalid_argument(fmt::format("UnitsPreLoadManager: level \"{}\" uses enemy kind {}, "
                                                    "which the enemy catalogue does not hold",
                                                    level->Name, hash));
        }
        const Template& templ = _unitsContainer->GetEnemyTemplate(*kind);
        for (int i = 0; i < count; ++i) {
            EnemyController& enemy = _unitsContainer->CreateNewEnemy(templ);
            // Explosions are asked of the created enemy, so a kind with a peak of 0 adds none.
            // Comparing pointers keeps each template once, however many enemies share it.
            for (const Template* explosion : enemy.GetExplosions()) {
                if (std::find(explosions.begin(), explosions.end(), explosion) == explosions.end()) {
                    explosions.push_back(explosion);
                }
            }
        }
    }

    // An empty name gives null, and that effect is skipped.
    if (const Template* startVfx = UnitsContainer::FindTemplate(_enemiesDatabase->StartVfx)) {
        for (int i = 0; i < _startVfxPreLoadCount; ++i) {
            _unitsContainer->CreateNewVfx(*startVfx);
        }
    }
    if (const Template* endVfx = UnitsContainer::FindTemplate(_enemiesDatabase->EndVfx)) {
        for (int i = 0; i < _endVfxPreLoadCount; ++i) {
            _unitsContainer->CreateNewVfx(*endVfx);
        }
    }
    for (int i = 0; i < largestWave; ++i) {
        _unitsContainer->CreateNewEnemyInfo();
    }
    // The count is per distinct template: two kinds sharing one explosion get 3 copies with the
    // default count, not 6.
    for (const Template* explosion : explosions) {
        for (int i = 0; i < _enemyExplosionCount; ++i) {
            _unitsContainer->CreateNewVfx(*explosion);
        }
    }
}
