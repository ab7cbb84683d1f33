// A content level's battle in full swing, built the way the game builds it (runtime, scenes, views, HUD,
// art): build tiles on a grid over the field, a tower of each buildable kind in turn on every tile, and
// enemies that never die topped up along the level's roads. The benches and the warm-frame tests measure
// the game on it.
#pragma once

#include "autoplay/scratch_folder.h"
#include "battle/enemy_line_settings.h"

#include "platform/render/pixel_painter.h"
#include "platform/render/sprites.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Container;
class EnemyController;
class Engine;
class GameRuntime;
class UnitsContainer;
class EnemyLevelDatabaseSettings;

class CrowdedBattle {
public:
    struct Options {
        std::filesystem::path ContentFolder;
        std::string Level = "level_04";
        int Enemies = 200;
        int Towers = 30;
        // Pictures painted with their pixels, for drawing; without, sizes and pivots only.
        bool Pixels = true;
    };

    // Throws std::runtime_error naming what did not come up (the level, the battle, the towers).
    explicit CrowdedBattle(const Options& options);
    ~CrowdedBattle();
    CrowdedBattle(const CrowdedBattle&) = delete;
    CrowdedBattle& operator=(const CrowdedBattle&) = delete;

    // One frame step with the enemies topped up to the count again.
    void Step();
    Engine& GetEngine();
    const Sprites& GetSprites() const { return _sprites; }
    int ActiveEnemies() const;
    int Towers() const;
    int TowerKinds() const { return _towerKinds; }

private:
    EnemyLevelDatabaseSettings& Level();
    void Load(const EnemyLevelDatabaseSettings& level);
    void BuildTowers();
    void TopUpEnemies(int target);

    Options _options;
    ScratchFolder _save;
    std::unique_ptr<GameRuntime> _runtime;
    PixelPainter _painter;
    Sprites _sprites;
    const Container* _scene = nullptr;
    UnitsContainer* _units = nullptr;
    std::vector<EnemyLineSettings> _lines;
    // The enemy standing for each line's share of the field; null or inactive when it is to be made.
    std::vector<EnemyController*> _slots;
    int _towerKinds = 0;
};
