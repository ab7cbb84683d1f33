// The battle bonus menu on the real battle screen, pressed through the input layer: it holds the battle
// still, sells at the rising prices for player money, gives each bonus once for an advert, refuses a
// purchase the money does not cover, and its skill rows add a use to the right button.
#include "tests/scenarios/ability_battle.h"

#include "abilities/bonus_menu.h"
#include "abilities/bonus_menu_item.h"
#include "battle/enemy_controller.h"
#include "menus/popup_manager.h"
#include "progression/ad_button.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"

#include "platform/di/project_context.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "tests/support/project_service.h"

#include <gtest/gtest.h>

namespace {

// Drives the bonus menu by taps and checks what changes in the battle, in the player's purse and
// on the skill buttons. The fixture starts a battle with the whole lab sold; a test opens the menu
// first, and the helpers then look up the menu and its rows afresh at each call. Two kinds of
// money are involved: player money pays for a bonus, while battle money is one of the things a row
// can give.
class BonusMenuTest : public testing::Test {
protected:
    // level_03: the bonus menu is on, every first price 25, the multiplier 2, 120 money and 3 lives a row.
    BonusMenuTest() : battle("level_03", {"all"}) {}

    // Null when no bonus menu is open, which the tests also use to see that it has closed.
    BonusMenu* Menu() {
        return dynamic_cast<BonusMenu*>(ProjectService<PopupManager>().LastPopup(PopupKind::BonusMenu));
    }
    BonusMenu& Open() {
        battle.Driver().Tap(battle.Hud("SafeArea/MenuButtons/BonusMenu"));
        battle.Engine().RunFrames(30); // the opening bounce, on real time
        BonusMenu* menu = Menu();
        if (!menu) {
            // GoogleTest's ASSERT macros need a void function, so a helper returning a reference
            // throws instead; the framework reports the exception as a failure.
            throw std::runtime_error("the bonus menu did not open");
        }
        return *menu;
    }
    // Call it only while the menu is open: the menu pointer is used here without a null check.
    BonusMenuItem& Row(AdType type) {
        for (BonusMenuItem* item : Menu()->Items()) {
            if (item->AdType() == type) {
                return *item;
            }
        }
        throw std::runtime_error("no such row");
    }
    void Buy(AdType type) { battle.Driver().Tap(Row(type).Buy().GetGameObject()); }

    AbilityBattle battle;
};

TEST_F(BonusMenuTest, HoldsTheBattleStillAndResumesItWhenClosed) {
    battle.StartWave();
    battle.RunSeconds(3.0f);
    ASSERT_EQ(Time::TimeScale(), 1.0f);
    BonusMenu& menu = Open();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(menu.Items().size(), 6u) << "money, lives and the four kinds the lab sold";
    EXPECT_FALSE(battle.Hud("SafeArea/MenuButtons").ActiveSelf()) << "the menu buttons hide";
    // Charge and positions are noted after the opening frames, so the comparison covers only time
    // spent with the menu open.
    const float skillCharge = battle.Skill("DamageX2").Charge();
    std::vector<Vector3> positions;
    for (EnemyController* enemy : battle.Units().EnemiesGroundBallisticActive) {
        positions.push_back(enemy->UnitPosition());
    }
    // With no enemy on the field the loop below would check nothing and still pass.
    ASSERT_FALSE(positions.empty());
    battle.RunSeconds(2.0f);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Matching by index relies on the paused battle neither adding, removing nor reordering
        // enemies in this list.
        EXPECT_EQ(battle.Units().EnemiesGroundBallisticActive[i]->UnitPosition().x, positions[i].x);
    }
    EXPECT_EQ(battle.Skill("DamageX2").Charge(), skillCharge) << "no skill charges meanwhile";

    const Transform* close = menu.GetTransform().Find("SafeArea/Content/Close");
    ASSERT_NE(close, nullptr);
    battle.Driver().Tap(close->GetGameObject());
    battle.Engine().RunFrames(2);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(battle.Hud("SafeArea/MenuButtons").ActiveSelf());
}

TEST_F(BonusMenuTest, SellsAtRisingPricesAndASkillRowAddsAUseToItsButton) {
    const int money = ProjectService<PlayerManager>().Money();
    // The purchases below cost 25 + 50 for DamageX2 and 25 each for money and SupportSlow, 125
    // together, so 175 is enough for all of them.
    ASSERT_GE(money, 25 + 50 + 100);
    Open();
    EXPECT_EQ(Row(AdType::BonusMenuDamageX2).Price(), 25);
    Buy(AdType::BonusMenuDamageX2);
    EXPECT_EQ(ProjectService<PlayerManager>().Money(), money - 25);
    EXPECT_EQ(battle.Skill("DamageX2").Count(), 1);
    EXPECT_TRUE(battle.Skill("DamageX2").IsReady()) << "an idle button is ready at once";
    EXPECT_EQ(battle.Skill("SpeedX2").Count(), 0) << "only the bought kind";
    EXPECT_EQ(battle.Support("SupportDamage").Count(), 0);
    EXPECT_EQ(Row(AdType::BonusMenuDamageX2).Price(), 50);
    Buy(AdType::BonusMenuDamageX2);
    EXPECT_EQ(ProjectService<PlayerManager>().Money(), money - 75);
    // Two purchases double the price twice: 25, 50, 100. The 75 spent so far is the first two
    // prices.
    EXPECT_EQ(Row(AdType::BonusMenuDamageX2).Price(), 100);
    EXPECT_EQ(battle.Skill("DamageX2").Count(), 2);

    // This is the battle's own money, not the player's: the row takes 25 from the player and adds
    // 120 here.
    const int battleMoney = battle.Battle().Money();
    Buy(AdType::BonusMenuMoney);
    EXPECT_EQ(battle.Battle().Money(), battleMoney + 120);
    // The price is kept per row. Two DamageX2 purchases did not move this one, which goes from its
    // own first price of 25 to 50.
    EXPECT_EQ(Row(AdType::BonusMenuMoney).Price(), 50);

    Buy(AdType::BonusMenuSupportSlow);
    EXPECT_EQ(battle.Support("SupportSlow").Count(), 1);
    EXPECT_TRUE(battle.Support("SupportSlow").IsCanActive());
}

TEST_F(BonusMenuTest, EachBonusComesOnceForAnAdvert) {
    const int money = ProjectService<PlayerManager>().Money();
    Open();
    BonusMenuItem& lives = Row(AdType::BonusMenuLives);
    ASSERT_TRUE(lives.Ad().IsShown());
    const int before = battle.Battle().Lives();
    battle.Driver().Tap(lives.GetTransform().Find("Ad")->GetGameObject());
    battle.Engine().RunFrames(10);
    EXPECT_EQ(battle.Battle().Lives(), before + 3);
    EXPECT_EQ(ProjectService<PlayerManager>().Money(), money) << "the advert's bonus costs nothing";
    EXPECT_FALSE(lives.Ad().IsShown()) << "no second advert for the same bonus";
    // The advert's bonus counts as a purchase for the price, so 25 becomes 50 although nothing was
    // paid.
    EXPECT_EQ(lives.Price(), 50) << "and the next purchase costs the raised price";
    EXPECT_TRUE(Row(AdType::BonusMenuMoney).Ad().IsShown()) << "the other bonuses still offer theirs";
}

TEST_F(BonusMenuTest, MoneyTooShortBuysNothingAndPulsesTheMoneyIcon) {
    // The count must stay 0 through the affordable purchases and reach 1 with the refused one.
    int shortfalls = 0;
    struct Listener {
        int* Count;
        void On(const NotEnoughPlayerMoneyEvent&) { ++*Count; }
    } listener{&shortfalls};
    EventManager::Attach<NotEnoughPlayerMoneyEvent>(&listener, &Listener::On);
    Open();
    // Up the money row's price until it is more than what is left.
    while (Row(AdType::BonusMenuMoney).Price() <= ProjectService<PlayerManager>().Money()) {
        // Each purchase lowers the money and doubles the price, so the loop ends. Starting with
        // 200, for example, it pays 25, 50 and 100, then stops with 25 left against a price of
        // 200.
        Buy(AdType::BonusMenuMoney);
    }
    const int money = ProjectService<PlayerManager>().Money();
    const int battleMoney = battle.Battle().Money();
    // Money, battle money and price are all noted just before the refused purchase, which may
    // change none of them.
    const int price = Row(AdType::BonusMenuMoney).Price();
    Buy(AdType::BonusMenuMoney);
    EXPECT_EQ(ProjectService<PlayerManager>().Money(), money);
    EXPECT_EQ(battle.Battle().Money(), battleMoney);
    EXPECT_EQ(Row(AdType::BonusMenuMoney).Price(), price);
    EXPECT_EQ(shortfalls, 1);
    const Transform* ico = Menu()->GetTransform().Find("SafeArea/Content/Money/Ico");
    ASSERT_NE(ico, nullptr);
    // The swelling is an animation, so a few frames must pass before the scale can differ from 1,
    // and the check has to come while it is still running.
    battle.Engine().RunFrames(6);
    EXPECT_GT(ico->LocalScale().x, 1.0f) << "the money icon swells";
    // The listener lives on this function's stack, so it has to be detached before the function
    // returns.
    EventManager::Detach<NotEnoughPlayerMoneyEvent>(&listener, &Listener::On);
}

// The first two levels keep the menu off: no button, so no menu.
TEST(BonusMenuOff, ALevelWithTheMenuSwitchedOffShowsNoBonusButton) {
    // The lab is fully sold here too, so the hidden button is down to the level and not to missing
    // progress.
    AbilityBattle battle("level_02", {"all"});
    battle.StartWave();
    battle.RunSeconds(1.0f);
    EXPECT_FALSE(battle.Hud("SafeArea/MenuButtons/BonusMenu").ActiveSelf());
    // The neighbouring button shows that the HUD is up and that only the bonus button is hidden.
    EXPECT_TRUE(battle.Hud("SafeArea/MenuButtons/Menu").ActiveSelf());
}

} // namespace
