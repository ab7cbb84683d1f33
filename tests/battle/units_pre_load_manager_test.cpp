// Preloading: enemy pools sized by the largest count of each kind in any one wave, health bars by the largest
// wave, and the effects enemies play.
#include "battle/effect_templates.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/hp_bar_controller.h"
#include "battle/units_container.h"
#include "battle/units_pre_load_manager.h"
#include "tests/support/battle_fixture.h"

#include "platform/engine/hash.h"
#include "platform/engine/resources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What one preloading adds is measured against what the pools held before it.
struct PoolCounts {
    // a and b count idle enemies by kind and bars counts idle health bars, while the last four
    // count effects by name whether they are playing or idle.
    int a, b, bars, startVfx, endVfx, boom, boom2;
};

class PreLoadTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Resources::Register(MakeExplosionTemplate("Boom2", 1.0f));
        // The battle is not begun here, because each test passes its own waves to Begin.
        BuildRoads({{{{0.0f, 0.0f}, {100.0f, 0.0f}}}});
    }

    static EnemyLineSettings Lines(const EnemyKind& kind, int count) {
        EnemyLineSettings line;
        // The line keeps a pointer, so the kind must outlive the settings built from it.
        line.Enemy = &kind;
        line.Count = count;
        line.Lives = 10.0f;
        return line;
    }

    int Idle(const EnemyKind& kind) const {
        const auto& idle = units->EnemiesGroundBallisticDisable;
        return static_cast<int>(std::count_if(idle.begin(), idle.end(), [&kind](const EnemyController* e) {
            // Kinds are matched by hash, and only in the ground ballistic list, so this counts
            // nothing for a kind of another type or armour class.
            return e->Parameters().HashCode == kind.Parameters.HashCode;
        }));
    }

    PoolCounts Counts(const EnemyKind& a, const EnemyKind& b) const {
        return {Idle(a),
                Idle(b),
                static_cast<int>(units->EnemiesInfoDisable.size()),
                AllEffects("StartVfx"),
                AllEffects("EndVfx"),
                AllEffects("Boom"),
                AllEffects("Boom2")};
    }
};

TEST_F(PreLoadTest, EachKindGetsItsLargestWaveCountAndBarsTheLargestWave) {
    const EnemyKind& a = AddKind("a");
    const EnemyKind& b = AddKind("b");
    // b was added last, so back() is its entry and the two explosions belong to b alone.
    enemies.Enemies.back().Explosions = {"Boom", "Boom2"};
    // Wave one asks for 5 of a. Wave two asks for 3 + 5 = 8 of a and 2 of b, with the lines of 0
    // and -4 adding nothing, so the pools need 8 of a, 2 of b and 10 bars.
    Begin({{{Lines(a, 5)}}, {{Lines(a, 3), Lines(b, 2), Lines(a, 5), Lines(b, 0), Lines(b, -4)}}});
    const PoolCounts before = Counts(a, b);
    preLoader->Create();
    const PoolCounts after = Counts(a, b);

    EXPECT_EQ(after.a - before.a, 8);
    EXPECT_EQ(after.b - before.b, 2);
    EXPECT_EQ(after.bars - before.bars, 10);
    // Effects are preloaded three apiece, whatever the enemy counts.
    EXPECT_EQ(after.startVfx - before.startVfx, 3);
    EXPECT_EQ(after.endVfx - before.endVfx, 3);
    EXPECT_EQ(after.boom - before.boom, 3);
    EXPECT_EQ(after.boom2 - before.boom2, 3);
    EXPECT_TRUE(units->EnemiesGroundBallisticActive.empty());
    EXPECT_TRUE(units->ExplosionActive.empty());

    // The largest wave comes out of the pools: every enemy and bar is an idle one.
    std::vector<EnemyController*> idle = units->EnemiesGroundBallisticDisable;
    // Copies are needed, since each Spawn takes its enemy and bar out of the live lists.
    std::vector<HpBarController*> idleBars = units->EnemiesInfoDisable;
    for (int i = 0; i < 8; ++i) {
        EnemyController& enemy = Spawn(a);
        EXPECT_NE(std::find(idle.begin(), idle.end(), &enemy), idle.end());
        EXPECT_NE(std::find(idleBars.begin(), idleBars.end(), enemy.Info()), idleBars.end());
    }
    for (int i = 0; i < 2; ++i) {
        EnemyController& enemy = Spawn(b);
        EXPECT_NE(std::find(idle.begin(), idle.end(), &enemy), idle.end());
    }
}

TEST_F(PreLoadTest, AKindMissingFromTheCatalogueIsReportedWithItsLevel) {
    EnemyKind stranger;
    stranger.Parameters.Id = "stranger";
    stranger.Parameters.HashCode = HashCode("stranger");
    try {
        // The kind never went through AddKind. Begin and Create share the try block, so the error
        // may come from either.
        Begin({{{Lines(stranger, 2)}}});
        preLoader->Create();
        FAIL() << "an unknown enemy kind was preloaded";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"level_1\""), std::string::npos) << e.what();
    }
}

} // namespace
