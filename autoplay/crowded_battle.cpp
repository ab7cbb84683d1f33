// The crowded battle of the benches and the warm-frame tests.
#include "autoplay/crowded_battle.h"

#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/art/game_art.h"
#include "scenes/game_runtime.h"
#include "towers/tile_events.h"
#include "towers/tiles_tower_container.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/container.h"
#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

CrowdedBattle::CrowdedBattle(const Options& options) : _options(options), _painter(options.Pixels) {
    _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{_save.Path(), options.ContentFolder, 1});
    PaintGameArt(_painter, _sprites, _runtime->Content());
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    EnemyLevelDatabaseSettings& level = Level();
    // Lives out of reach, so the battle stays in full swing however long it is measured.
    level.Lives = 99'999;
    level.Tiles.clear();
    // A grid of about 6 by 5 for 30 towers over the 25 by 17 units the level's roads cross.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(options.Towers * 1.2))));
    const int rows = std::max(1, (options.Towers + columns - 1) / columns);
    const float across = 25.2f / static_cast<float>(columns);
    const float down = 17.0f / static_cast<float>(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            level.Tiles.push_back({1.5f + across * static_cast<float>(column),
                                   0.5f + down * static_cast<float>(row),
                                   false,
                                   {}});
        }
    }
    // The level's own lines make the crowd, each enemy out of the towers' reach; the waves themselves come
    // too late to matter, so the field holds the same mix of kinds for as long as it is measured.
    for (EnemyWaveSettings& wave : level.Waves) {
        for (EnemyLineSettings& line : wave.Lines) {
            _lines.push_back(line);
            _lines.back().Lives = 1e9f;
            line.TimeStart += 1e7f;
        }
    }
    if (_lines.empty()) {
        throw std::runtime_error(fmt::format("crowded battle: the level \"{}\" has no enemies", level.Name));
    }
    Load(level);
    BuildTowers();
    // Ten seconds of spawning one enemy every third frame spreads them along the roads.
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 3 == 0) {
            TopUpEnemies(std::min(frame / 3 + 1, _options.Enemies));
        }
        _runtime->GetEngine().Step();
    }
}

CrowdedBattle::~CrowdedBattle() = default;

void CrowdedBattle::Step() {
    TopUpEnemies(_options.Enemies);
    _runtime->GetEngine().Step();
}

Engine& CrowdedBattle::GetEngine() {
    return _runtime->GetEngine();
}

int CrowdedBattle::ActiveEnemies() const {
    return static_cast<int>(
        _units->EnemiesAirBallisticActive.size() + _units->EnemiesAirEnergyActive.size() +
        _units->EnemiesGroundBallisticActive.size() + _units->EnemiesGroundEnergyActive.size() +
        _units->EnemiesWaterBallisticActive.size() + _units->EnemiesWaterEnergyActive.size());
}

int CrowdedBattle::Towers() const {
    return static_cast<int>(_units->TowersActive.size());
}

EnemyLevelDatabaseSettings& CrowdedBattle::Level() {
    for (EnemyLevelDatabaseSettings& level : _runtime->Content().Campaign.Levels) {
        if (level.Name == _options.Level) {
            return level;
        }
    }
    throw std::runtime_error(fmt::format("crowded battle: the content has no level \"{}\"", _options.Level));
}

void CrowdedBattle::Load(const EnemyLevelDatabaseSettings& level) {
    Engine& engine = _runtime->GetEngine();
    if (!_runtime->LoadBattle(level)) {
        throw std::runtime_error(
            fmt::format("crowded battle: the battle of \"{}\" did not come up", level.Name));
    }
    _scene = SceneContext::ForScene(*engine.ActiveScene());
    if (!_scene) {
        throw std::runtime_error("crowded battle: the battle scene has no running scene context");
    }
    _units = &_scene->Resolve<UnitsContainer>();
}

// Built the player's way: the tile selected, then the battle charges the price and the menu builds.
void CrowdedBattle::BuildTowers() {
    BattleManager& battle = _scene->Resolve<BattleManager>();
    battle.StartWaveForceBonus(1'000'000);
    std::vector<const TowerParameters*> kinds;
    for (const TowerGroupDatabase& group : _runtime->Content().Towers.Groups) {
        if (!group.Towers.empty() && _units->HasTowerTemplate(*group.Towers.front())) {
            kinds.push_back(group.Towers.front());
        }
    }
    if (kinds.empty()) {
        throw std::runtime_error("crowded battle: the content has no tower the battle scene can build");
    }
    const auto& tiles = _scene->Resolve<TilesTowerContainer>().Tiles();
    const auto wanted = static_cast<std::size_t>(_options.Towers);
    for (std::size_t i = 0; i < tiles.size() && i < wanted; ++i) {
        EventManager::Send(TileSelectedEvent(tiles[i]));
        battle.OnUpdateTower(*kinds[i % kinds.size()]);
    }
    EventManager::Send(TileSelectedEvent(nullptr));
    _towerKinds = static_cast<int>(kinds.size());
    _runtime->GetEngine().RunFrames(2);
    if (Towers() != _options.Towers) {
        throw std::runtime_error(
            fmt::format("crowded battle: {} towers stand, not {}", Towers(), _options.Towers));
    }
}

// Each slot keeps one line's enemy on the field, so every kind keeps its share and the pools stop growing
// once they hold it; round-robin top-ups would let the shares drift and the pools grow for ever.
void CrowdedBattle::TopUpEnemies(int target) {
    _slots.resize(std::max(_slots.size(), static_cast<std::size_t>(target)));
    // Rounds, since making one enemy can take the pooled object another slot still pointed at.
    for (bool grew = true; grew && ActiveEnemies() < target;) {
        const int before = ActiveEnemies();
        for (std::size_t slot = 0; slot < _slots.size() && ActiveEnemies() < target; ++slot) {
            EnemyController*& enemy = _slots[slot];
            if (enemy != nullptr && enemy->GetGameObject().ActiveSelf()) {
                continue;
            }
            EnemyController& created = _units->CreateEnemy(_lines[slot % _lines.size()]);
            // A pooled enemy that left and came back for this slot no longer stands for its old one.
            std::replace(_slots.begin(), _slots.end(), &created, static_cast<EnemyController*>(nullptr));
            enemy = &created;
        }
        grew = ActiveEnemies() > before;
    }
}
