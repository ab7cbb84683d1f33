// The upgrades block of the win menu on the real game: a first win of the first level on a fresh save shows
// the lab upgrades that the new player level unlocks, popping in the catalogue's order; a repeat win shows
// none and leaves the player level as it was.
#include "autoplay/battle_sim.h"
#include "battle_ui/win_menu.h"
#include "core/event_manager.h"
#include "menus/popup_manager.h"
#include "menus/update_ico.h"
#include "progression/player_manager.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"

#include "platform/di/project_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Five first-tier towers hold level_01 without a single enemy through.
constexpr const char* EveryTowerPlan = R"([
  {"wave": 1, "build": {"tile": 3, "tower": "machine_gun_1"}},
  {"wave": 1, "build": {"tile": 6, "tower": "shotgun_1"}},
  {"wave": 3, "build": {"tile": 2, "tower": "laser_1"}},
  {"wave": 4, "build": {"tile": 5, "tower": "rocket_launcher_1"}},
  {"wave": 5, "build": {"tile": 1, "tower": "area_tower_1"}}
])";

// What the menu showed once its opening had played out.
struct Shown {
    int PlayerLevel = -1;
    bool BlockActive = false;
    std::vector<std::string> Icons; // a tower's id, or the sprite an upgrade kind shows
    bool AllPopped = true;
};

class WinMenuUpgradesTest : public testing::Test {
protected:
    void SetUp() override { EventManager::Clear(); }

    Shown Win() {
        BattleSimOptions options;
        options.Level = "level_01";
        options.Seed = 5;
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        options.Plan = BattlePlan::Parse(EveryTowerPlan, "every tower plan");
        Shown shown;
        options.AfterEnd = [&shown](GameRuntime& runtime) {
            auto* menu = dynamic_cast<WinMenu*>(
                ProjectContext::EnsureStarted().Resolve<PopupManager>().LastPopup(PopupKind::WinMenu));
            ASSERT_NE(menu, nullptr);
            runtime.GetEngine().RunFrames(10 * 60);
            shown.PlayerLevel = ProjectContext::EnsureStarted().Resolve<PlayerManager>().Level();
            Transform* block = menu->GetTransform().Find("SafeArea/Content/Updates");
            ASSERT_NE(block, nullptr);
            shown.BlockActive = block->GetGameObject().ActiveSelf();
            for (const ObjectRef<UpdateIco>& ref : menu->Updates()) {
                const UpdateIco* icon = ref.Get();
                ASSERT_NE(icon, nullptr);
                const Transform* picture = icon->GetTransform().Find("Ico");
                ASSERT_NE(picture, nullptr);
                const std::string& sprite = picture->GetGameObject().GetComponent<Image>()->GetSprite();
                shown.Icons.push_back(icon->Parameters().Id.empty() ? sprite : icon->Parameters().Id);
                shown.AllPopped = shown.AllPopped && icon->GetTransform().LocalScale().x == 1.0f;
            }
        };
        EXPECT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleWin);
        EventManager::Clear();
        return shown;
    }

    TempDir data;
};

// content/lab.json, the upgrades with minLevel 1 in catalogue order: machine_gun_1's SpeedInc, shotgun_1's
// DamageInc and its NewTower (shotgun_2), the Player group's X2DamageSkill. Each kind wears its own icon.
TEST_F(WinMenuUpgradesTest, AFirstWinShowsTheUnlockedUpgradesAndARepeatWinShowsNone) {
    const Shown first = Win();
    EXPECT_EQ(first.PlayerLevel, 1);
    EXPECT_TRUE(first.BlockActive);
    EXPECT_EQ(first.Icons, (std::vector<std::string>{"ui/upgrade/SpeedInc", "ui/upgrade/DamageInc",
                                                     "shotgun_2", "ui/upgrade/X2DamageSkill"}));
    EXPECT_TRUE(first.AllPopped) << "every icon has popped by the end of the opening";

    const Shown repeat = Win();
    EXPECT_EQ(repeat.PlayerLevel, 1) << "a repeat win raises no level";
    EXPECT_FALSE(repeat.BlockActive);
    EXPECT_TRUE(repeat.Icons.empty());
}

} // namespace
