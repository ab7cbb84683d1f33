// The battle test save on the real game in developer mode: its save button stores the battle's towers,
// money and wave under TEST_SAVE, and its load button brings the level back with the same towers on the same
// tiles (kind and angle), the same money and the same wave. A missing or unreadable record changes nothing.
#include "battle/battle_manager.h"
#include "battle/cheat_events.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/test_save_data.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "devtools/test_save_manager.h"
#include "scenes/game_runtime.h"
#include "tests/support/captured_log.h"
#include "tests/support/main_menu_fixture.h"
#include "tests/support/raw_sql.h"
#include "towers/tile_tower.h"
#include "towers/tiles_tower_container.h"
#include "towers/tower_controller.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Saves a running battle with the on-screen buttons, loads it again and compares the two. Set-up
// boots in developer mode and enters the first campaign level, so each test begins inside a
// battle. The accessors look everything up in the active scene on every call, because loading
// replaces the scene: references taken before it must not be used afterwards. Comparisons
// therefore work on plain copies of tile position, tower kind and angle.
class TestSaveManagerTest : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        devMode = true;
        BootReturningPlayer();
        const EnemyLevelDatabaseSettings& level = runtime->Content().Campaign.Levels.front();
        ASSERT_TRUE(runtime->LoadBattle(level));
    }
    const Container& Scene() const { return *SceneContext::ForScene(*GetEngine().ActiveScene()); }
    BattleManager& Battle() const { return Scene().Resolve<BattleManager>(); }
    const std::vector<TileTower*>& Tiles() const { return Scene().Resolve<TilesTowerContainer>().Tiles(); }
    // Throws when the scene has no TestSave root, so a test can't go on with a missing button.
    GameObject& Button(const std::string& name) const {
        for (Transform* root : GetEngine().ActiveScene()->Roots()) {
            if (root->GetGameObject().Name() == "TestSave") {
                return root->Find("SafeArea/Buttons/" + name)->GetGameObject();
            }
        }
        throw std::runtime_error("the battle has no test-save buttons");
    }
    // Creating the tower isn't enough: SetTower records it on the tile, which is where TowersOn
    // looks. An index beyond the last tile throws through at().
    void Build(std::size_t tile, const char* tower, float angle) const {
        TileTower& target = *Tiles().at(tile);
        target.SetTower(&Scene().Resolve<UnitsContainer>().CreateTower(HashCode(tower), &target,
                                                                       target.TowerContainer(), angle));
    }
    // Presses load and waits until the level is back and the curtain has gone.
    void LoadAgain() {
        // The reloaded level has the same scene name, so the change is recognised by the scene's
        // address. The qualified ::Scene is needed because the fixture's Scene() method hides the
        // type.
        const ::Scene* before = GetEngine().ActiveScene();
        Tap(Button("Load"));
        ASSERT_TRUE(GetEngine().RunUntil([&] { return GetEngine().ActiveScene() != before; }, 60 * 10));
        FinishSwitch();
    }
};

// The defaulted comparison is exact for the floats as well, so position and angle must come back
// from the save without any rounding.
struct Placed {
    float X, Y;
    std::int32_t HashCode;
    float Angle;
    bool operator==(const Placed&) const = default;
};

// Empty tiles are skipped and tile order is kept, so two results are equal only when the tiles are
// listed in the same order.
std::vector<Placed> TowersOn(const std::vector<TileTower*>& tiles) {
    std::vector<Placed> placed;
    for (const TileTower* tile : tiles) {
        if (const TowerController* tower = tile->Tower()) {
            placed.push_back({tile->Data().X, tile->Data().Y, tower->Parameters().HashCode, tower->Angle()});
        }
    }
    return placed;
}

TEST_F(TestSaveManagerTest, ReloadingPutsBackTheTowersTheMoneyAndTheWave) {
    ASSERT_TRUE(Button("Save").ActiveInHierarchy());
    Build(1, "machine_gun_1", 45.0f);
    Build(4, "shotgun_1", 200.0f);
    Build(6, "laser_1", -30.0f);
    // Changes the money so that a load which merely restarted the level would show up as a
    // difference.
    EventManager::Send(LevelMoteyChangedByCheatEvent(37));
    // Two starts bring the wave index to 1, which the assertion below confirms; the same index
    // picks the wave's lines from the level at the end.
    Battle().StartWave();
    Battle().StartWaveForce();
    GetEngine().RunFrames(2);
    const int money = Battle().Money();
    const int wave = Battle().CurrentWave();
    ASSERT_EQ(wave, 1);
    ASSERT_EQ(TowersOn(Tiles()).size(), 3u);

    Tap(Button("Save"));
    const TestSaveData stored = Saver::Load<TestSaveData>(Saver::TEST_SAVE);
    const EnemyLevelDatabaseSettings& level = runtime->Content().Campaign.Levels.front();
    EXPECT_EQ(stored.SceneHashCode, level.HashCode);
    EXPECT_EQ(stored.Money, money);
    EXPECT_EQ(stored.Wave, wave);
    // The angles as they were at the press: the towers may have turned to the first enemies since.
    std::vector<Placed> saved;
    for (const TowerData& tower : stored.Towers) {
        saved.push_back({tower.TileData.X, tower.TileData.Y, tower.HashCode, tower.Ang});
    }
    // Only kind and X are compared with the live towers. The saved copy, angles included, then
    // becomes the reference for the reloaded level.
    std::vector<Placed> built = TowersOn(Tiles());
    ASSERT_EQ(saved.size(), built.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].HashCode, built[i].HashCode);
        EXPECT_EQ(saved[i].X, built[i].X);
    }

    LoadAgain();
    EXPECT_EQ(Battle().CurrentLevel(), &level);
    EXPECT_EQ(Battle().BattleState(), BattleState::BattleLoad) << "the level waits for its start again";
    EXPECT_EQ(Battle().Money(), money);
    EXPECT_EQ(Battle().CurrentWave(), wave);
    EXPECT_EQ(TowersOn(Tiles()), saved);
    // A wave is made of several lines, and its enemy count is the sum of theirs: lines of 5 and 3
    // would give 8.
    int scheduled = 0;
    for (const EnemyLineSettings& line : level.Waves[static_cast<std::size_t>(wave)].Lines) {
        scheduled += line.Count;
    }
    EXPECT_EQ(Battle().CurrentWaveEnemiesCount(), scheduled) << "the stored wave's enemies, counted once";
}

TEST_F(TestSaveManagerTest, NothingStoredOrAnUnreadableRecordChangesNothing) {
    const ::Scene* battle = GetEngine().ActiveScene();
    Tap(Button("Load"));
    GetEngine().RunFrames(30);
    EXPECT_EQ(GetEngine().ActiveScene(), battle);
    // An unchanged scene could also mean a switch that has begun but not finished, so the switcher
    // is asked too.
    EXPECT_FALSE(Switcher().IsSwitchProcess());

    // Written past the Saver, which would store a complete record; this one has money but no
    // scene, wave or towers.
    RunSql(Saver::SAVE_SETTINGS.File,
           "INSERT OR REPLACE INTO entries VALUES('TEST_SAVE', 'TestSaveData', '{\"Money\": 1}')");
    CapturedLog log;
    Tap(Button("Load"));
    GetEngine().RunFrames(30);
    EXPECT_EQ(GetEngine().ActiveScene(), battle);
    // Exactly one problem must be reported for the one press. The assertion also guards front(),
    // which must not be called on an empty list.
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems().front().find("TEST_SAVE"), std::string::npos) << log.Problems().front();
}

} // namespace
