// Preloading: enemy pools sized by the largest count of each kind in any one wave, health bars by the largest
// wave, and the effects enemies play.
#include "battle/effect_templates.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/enemy_levels_database_settings.h"
#include "battle/units_container.h"
#include "battle/units_pre_load_manager.h"
#include "core/scene_switch_manager.h"
#include "tests/battle/battle_fixture.h"

#include "platform/di/instantiator.h"
#include "platform/engine/hash.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PreLoadTest : public BattleFixture {
protected:
    PreLoadTest() {
        BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
        Resources::Register(MakeExplosionTemplate("Boom2", 1.0f));
        container.BindInstance(levels);
        switcher =
            &Instantiator(container).InstantiateComponentOnNewGameObject<SceneSwitchManager>("Switcher");
        container.BindInstance(*switcher);
        preLoader =
            &Instantiator(container).InstantiateComponentOnNewGameObject<UnitsPreLoadManager>("PreLoad");
        engine.GetSceneManager().RegisterScene("Battle", [](Scene&) {});
        level.Name = "Level";
        level.Scene = "Battle";
    }

    static EnemyLineSettings Lines(const EnemyKind& kind, int count) {
        EnemyLineSettings line;
        line.Enemy = &kind;
        line.Count = count;
        line.Lives = 10.0f;
        return line;
    }

    int Idle(const EnemyKind& kind) const {
        const auto& idle = units->EnemiesGroundBallisticDisable;
        return static_cast<int>(std::count_if(idle.begin(), idle.end(), [&kind](const EnemyController* e) {
            return e->Parameters().HashCode == kind.Parameters.HashCode;
        }));
    }

    void PreLoad() {
        switcher->LoadLevel(&level);
        preLoader->Create();
    }

    EnemyLevelsDatabaseSettings levels;
    EnemyLevelDatabaseSettings level;
    SceneSwitchManager* switcher = nullptr;
    UnitsPreLoadManager* preLoader = nullptr;
};

TEST_F(PreLoadTest, EachKindGetsItsLargestWaveCountAndBarsTheLargestWave) {
    const EnemyKind& a = AddKind("a");
    EnemyKind& b = database.Enemies.emplace_back(a);
    b.Parameters.Id = "b";
    b.Parameters.HashCode = HashCode("b");
    b.Explosions = {"Boom", "Boom2"};
    level.Waves = {{{Lines(a, 5)}}, {{Lines(a, 3), Lines(b, 2), Lines(a, 5), Lines(b, 0), Lines(b, -4)}}};
    PreLoad();

    EXPECT_EQ(Idle(a), 8);
    EXPECT_EQ(Idle(b), 2);
    EXPECT_EQ(units->EnemiesInfoDisable.size(), 10u);
    EXPECT_EQ(AllEffects("StartVfx"), 3);
    EXPECT_EQ(AllEffects("EndVfx"), 3);
    EXPECT_EQ(AllEffects("Boom"), 3);
    EXPECT_EQ(AllEffects("Boom2"), 3);
    EXPECT_TRUE(units->EnemiesGroundBallisticActive.empty());
    EXPECT_TRUE(units->ExplosionActive.empty());

    // The largest wave's enemies come out of the pools without making anything.
    const std::size_t objects = engine.ProjectScene().ObjectCount();
    for (int i = 0; i < 8; ++i) {
        Spawn(a);
    }
    Spawn(b);
    Spawn(b);
    EXPECT_EQ(Idle(a), 0);
    EXPECT_EQ(units->EnemiesInfoDisable.size(), 0u);
    EXPECT_EQ(units->EnemiesGroundBallisticActive.size(), 10u);
    EXPECT_GE(engine.ProjectScene().ObjectCount(), objects); // only spawn flashes beyond the preloaded three
    EXPECT_EQ(AllEffects("StartVfx"), 10);
}

TEST_F(PreLoadTest, AKindMissingFromTheCatalogueIsReportedWithItsLevel) {
    EnemyKind stranger;
    stranger.Parameters.Id = "stranger";
    stranger.Parameters.HashCode = HashCode("stranger");
    level.Waves = {{{Lines(stranger, 2)}}};
    try {
        PreLoad();
        FAIL() << "an unknown enemy kind was preloaded";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Level\""), std::string::npos);
    }
}

TEST_F(PreLoadTest, NothingIsPreloadedWithoutALevel) {
    EXPECT_THROW(preLoader->Create(), std::logic_error);
}

} // namespace
