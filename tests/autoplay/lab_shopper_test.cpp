// The campaign bot's lab rule on the real lab screen: the cheapest upgrade on sale among the groups it spends
// on, bought through taps on the tab, the group toggles, the cards and the buy button, until the money runs
// out; the purchases reach the store.
#include "autoplay/lab_shopper.h"
#include "autoplay/main_menu_taps.h"
#include "core/saver.h"
#include "progression/player_manager.h"
#include "scenes/game_runtime.h"
#include "tests/support/main_menu_fixture.h"

#include "platform/di/project_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shopping {
    const char* name;
    nlohmann::json spent; // a battle report's "spent"
    std::vector<std::string> bought;
    int moneyLeft;
};

std::ostream& operator<<(std::ostream& out, const Shopping& shopping) {
    return out << shopping.name;
}

class LabShopperTest : public MainMenuFixture, public testing::WithParamInterface<Shopping> {};

// content/lab.json at player level 2 with 1000 money: the machine gun's DamageInc 150, NewTower 200, SpeedInc
// 250, NewTower 350; the shotgun's DamageInc 200, NewTower 300; the skills' X2Damage 300, X2Speed 300.
TEST_P(LabShopperTest, BuysTheCheapestUpgradeOnSaleOfItsGroupsThroughTheLabScreen) {
    Saver::Open(data.Path());
    Saver::Save(Saver::PLAYER_MONEY, 1000);
    Saver::Save(Saver::PLAYER_LEVEL, 2);
    Saver::Close();
    BootReturningPlayer(2);
    LabShopper shopper(runtime->Content());
    shopper.AddSpending({{"spent", GetParam().spent}});
    MainMenuTaps menu(GetEngine());
    EXPECT_EQ(shopper.Shop(menu), GetParam().bought);
    EXPECT_EQ(ProjectContext::EnsureStarted().Resolve<PlayerManager>().Money(), GetParam().moneyLeft);
    const auto stored = Saver::LoadList<int>(Saver::UPDATES_LIST);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), GetParam().bought.size()) << "every purchase is in the store";
    EXPECT_TRUE(shopper.Shop(menu).empty()) << "nothing more is affordable";
}

INSTANTIATE_TEST_SUITE_P(Rule, LabShopperTest,
                         testing::Values(
                             // Nothing built yet: the main group and the skills only.
                             Shopping{"MainGroupAndSkillsOnly",
                                      nlohmann::json::object(),
                                      {"machine_gun_1_DamageInc_0", "machine_gun_1_NewTower_0",
                                       "machine_gun_1_SpeedInc_0", "Player_X2DamageSkill_0"},
                                      100},
                             // Money spent on the shotgun's chain opens its group; at 200 it ties with the
                             // machine gun's NewTower and wins the tie, having had more spent on it.
                             Shopping{"AGroupItSpentOnJoinsAndWinsATie",
                                      {{"shotgun_2", 300}},
                                      {"machine_gun_1_DamageInc_0", "shotgun_1_DamageInc_0",
                                       "machine_gun_1_NewTower_0", "machine_gun_1_SpeedInc_0"},
                                      200}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
