// The searches of towers and rockets through the grid of active enemies find exactly the enemies, in exactly
// the order, that walking every active enemy finds: checked frame after frame on seeded battles of real
// levels, with towers of every kind firing, enemies walking, dying, teleporting and replaced, and radii from
// none to the whole field.
#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"
#include "towers/tile_events.h"
#include "towers/tile_tower.h"
#include "towers/tiles_tower_container.h"
#include "towers/tower_controller.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/container.h"
#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs seeded battles and compares the ordered results of the grid searches with plain scans of
// the active lists. Begin must come first: it loads the level, fills its tiles with towers and
// sets the units pointer and the enemy lines that the other helpers use. Step then tops up the
// enemies and advances the engine one frame, and ExpectSameSearches compares both kinds of search
// on the state that frame left. The running totals of searches and finds show at the end that the
// comparisons were not made on empty results.
constexpr EnemyType Types[] = {EnemyType::Ground, EnemyType::Air, EnemyType::Water};
constexpr DamageType Classes[] = {DamageType::Ballistic, DamageType::Energy};

// The search as it was: every active enemy of the lists, in list order, through the towers' radius rule.
std::vector<EnemyController*> ScanAtRadius(const UnitsContainer& units, Vector3 from, EnemyType type,
                                           DamageType damageType, float radius) {
    std::vector<EnemyController*> found;
    // Ballistic comes before energy, so a universal search must list the ballistic enemies first;
    // whole vectors are compared, so this order matters.
    for (DamageType armour : Classes) {
        if (damageType != DamageType::Universal && damageType != armour) {
            continue;
        }
        for (EnemyController* enemy : units.GetActiveEnemies(type, armour)) {
            const Vector3 d = from - enemy->Transform().LocalPosition();
            // Both limits are inclusive: at radius 5 an offset of (3, 4, 0) is found with length
            // exactly 5, while (4, 4, 0) passes the box but fails at about 5.66. Depth counts only
            // in the length.
            if (std::fabs(d.x) <= radius && std::fabs(d.y) <= radius &&
                std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= radius) {
                found.push_back(enemy);
            }
        }
    }
    return found;
}

// A rocket's blast as it was: every active enemy of the list through the blast's plane rule.
std::vector<EnemyController*> ScanBlast(const UnitsContainer& units, Vector2 centre, EnemyType type,
                                        DamageType armour, float radius) {
    std::vector<EnemyController*> found;
    for (EnemyController* enemy : units.GetActiveEnemies(type, armour)) {
        // Depth is dropped here, unlike in the tower scan, so an enemy's z never puts it outside a
        // blast.
        const Vector2 d = centre - enemy->Transform().LocalPosition().XY();
        if (std::fabs(d.x) <= radius && std::fabs(d.y) <= radius && d.Magnitude() <= radius) {
            found.push_back(enemy);
        }
    }
    return found;
}

std::vector<EnemyController*> GridBlast(const UnitsContainer& units, Vector2 centre, EnemyType type,
                                        DamageType armour, float radius) {
    std::vector<EnemyController*> found;
    // The grid only has to offer candidates: the exact test below removes those too far away, so
    // extra ones do no harm, but a missing or misplaced one makes the vectors differ.
    for (EnemyController* enemy : units.ActiveEnemiesNear(type, armour, centre, radius)) {
        const Vector2 d = centre - enemy->Transform().LocalPosition().XY();
        if (std::fabs(d.x) <= radius && std::fabs(d.y) <= radius && d.Magnitude() <= radius) {
            found.push_back(enemy);
        }
    }
    return found;
}

struct SeededBattle {
    const char* level;
    std::uint64_t seed;
    int towers;
    int enemies;
};

std::ostream& operator<<(std::ostream& out, const SeededBattle& battle) {
    return out << battle.level << " seed " << battle.seed;
}

class EnemySearch : public testing::TestWithParam<SeededBattle> {
protected:
    void SetUp() override { EventManager::Clear(); }

    // The level's battle with towers of every kind on a grid of tiles over its field, built the player's way.
    void Begin() {
        // Saved before the battle loads, so that it loads with the tutorial already recorded as
        // done.
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        EnemyLevelDatabaseSettings* level = nullptr;
        for (EnemyLevelDatabaseSettings& candidate : runtime.Content().Campaign.Levels) {
            if (candidate.Name == GetParam().level) {
                level = &candidate;
            }
        }
        ASSERT_NE(level, nullptr);
        // Enough lives that enemies reaching the end do not finish the battle within the 2400
        // frames.
        level->Lives = 999'999;
        level->Tiles.clear();
        for (int i = 0; i < GetParam().towers; ++i) {
            // Six tiles to a row: tile 7 is column 1 of row 1, at (5.7, 3.9). Thirty towers fill
            // five rows and twelve fill two.
            level->Tiles.push_back({1.5f + 4.2f * static_cast<float>(i % 6),
                                    0.5f + 3.4f * static_cast<float>(i / 6),
                                    false,
                                    {}});
        }
        ASSERT_TRUE(runtime.LoadBattle(*level, 600));
        const Container* scene = SceneContext::ForScene(*runtime.GetEngine().ActiveScene());
        ASSERT_NE(scene, nullptr);
        auto& battle = scene->Resolve<BattleManager>();
        units = &scene->Resolve<UnitsContainer>();
        battle.StartWaveForceBonus(100'000'000);
        std::vector<const TowerParameters*> kinds;
        for (const TowerGroupDatabase& group : runtime.Content().Towers.Groups) {
            if (!group.Towers.empty() && units->HasTowerTemplate(*group.Towers.front())) {
                kinds.push_back(group.Towers.front());
            }
        }
        ASSERT_FALSE(kinds.empty());
        const auto& tiles = scene->Resolve<TilesTowerContainer>().Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // The tile is selected before the build call, which is given only the kind and so
            // depends on the selection for the place. Kinds repeat in turn: with four of them,
            // tile 5 gets the second.
            EventManager::Send(TileSelectedEvent(tiles[i]));
            battle.OnUpdateTower(*kinds[i % kinds.size()]);
        }
        EventManager::Send(TileSelectedEvent(nullptr));
        for (const EnemyWaveSettings& wave : level->Waves) {
            lines.insert(lines.end(), wave.Lines.begin(), wave.Lines.end());
        }
        // Step takes a line by remainder of this count, so an empty list would divide by zero.
        ASSERT_FALSE(lines.empty());
    }

    int ActiveEnemies() const {
        int count = 0;
        for (EnemyType type : Types) {
            for (DamageType armour : Classes) {
                count += static_cast<int>(units->GetActiveEnemies(type, armour).size());
            }
        }
        return count;
    }

    void Step() {
        // At most two enemies are added here per frame, with the count taken again before each, so
        // the field fills gradually and the searches also meet it while it is thin.
        for (int i = 0; i < 2 && ActiveEnemies() < GetParam().enemies; ++i) {
            units->CreateEnemy(lines[next++ % lines.size()]);
        }
        runtime.GetEngine().Step();
    }

    // Every search of every tower and a blast around each, against the walk over every enemy.
    void ExpectSameSearches(int frame) {
        for (TowerController* tower : units->TowersActive) {
            const Vector3 at = tower->UnitPosition();
            // Zero and half a unit give few or no finds, the firing radius is the tower's own, and
            // 1000 and infinity should cover the whole field.
            const float radii[] = {0.0f, 0.5f,    tower->Parameters().RadiusFire,
                                   6.5f, 1000.0f, std::numeric_limits<float>::infinity()};
            for (EnemyType type : Types) {
                for (DamageType damageType :
                     {DamageType::Ballistic, DamageType::Energy, DamageType::Universal}) {
                    for (float radius : radii) {
                        const std::vector<EnemyController*> expected =
                            ScanAtRadius(*units, at, type, damageType, radius);
                        // A failed assertion leaves only this helper, so the test checks for a
                        // fatal failure after calling it.
                        ASSERT_EQ(tower->GetEnemiesAtRadius(type, damageType, radius), expected)
                            << "frame " << frame << ", radius " << radius;
                        ++searches;
                        found += static_cast<long>(expected.size());
                    }
                }
                EXPECT_EQ(
                    tower->IsEnemiesAtRadius(type, tower->Parameters().RadiusFire),
                    !ScanAtRadius(*units, at, type, DamageType::Universal, tower->Parameters().RadiusFire)
                         .empty());
                for (DamageType armour : Classes) {
                    ASSERT_EQ(GridBlast(*units, at.XY(), type, armour, 1.5f),
                              ScanBlast(*units, at.XY(), type, armour, 1.5f))
                        << "frame " << frame;
                }
            }
        }
    }

    // Declared before the runtime, which takes its path: members are built in this order and
    // destroyed in reverse, so the directory outlives the runtime.
    TempDir data;
    GameRuntime runtime{{data.Path(), TD_CONTENT_DIR, GetParam().seed}};
    UnitsContainer* units = nullptr;
    std::vector<EnemyLineSettings> lines;
    std::size_t next = 0;
    long searches = 0;
    long found = 0;
};

TEST_P(EnemySearch, FindsWhatTheWalkOverEveryEnemyFindsInItsOrder) {
    Begin();
    ASSERT_EQ(static_cast<int>(units->TowersActive.size()), GetParam().towers);
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Step();
        // Checks fall on frames 0, 15 and so on to 2385, 160 in all; with 30 towers each check
        // makes 30 x 3 x 3 x 6 = 1620 radius searches.
        if (frame % 15 == 0) {
            ExpectSameSearches(frame);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    EXPECT_GT(ActiveEnemies(), GetParam().enemies / 2);
    EXPECT_GT(found, searches) << "the searches found enemies, more than one a search on average";
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemySearch,
                         testing::Values(SeededBattle{"level_04", 1, 30, 300},
                                         SeededBattle{"level_10", 7, 30, 300},
                                         SeededBattle{"level_07", 3, 12, 150}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined as in level_04_seed1.
                             return std::string(info.param.level) + "_seed" + std::to_string(info.param.seed);
                         });

} // namespace
