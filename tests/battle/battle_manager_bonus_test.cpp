// Bonuses bought in the bonus menu: what they grant, the rising prices and times bought, and the charge
// counts the skill and support buttons report.
#include "tests/battle/battle_manager_fixture.h"

#include <functional>
#include <limits>

namespace {

// Stands for the skill and support buttons: each bought charge is added and reported back at once.
struct ChargeButtons {
    // Has to be set again after each StartBattle, since every battle scene creates its own
    // controller and this pointer would keep the old one.
    BattleManager* Battle = nullptr;
    // Kinds in the order of purchase, repeats included.
    std::vector<AbilityTypes> Bought;
    void OnBuyed(const BonusMenuAbilityBuyedEvent& e) {
        Bought.push_back(e.Type());
        // Reports a rise by one, which the battle must not take for a use.
        Battle->SetAbilityCount(e.Type(), Battle->GetAbilityCount(e.Type()) + 1);
    }
};

class BattleBonusTest : public BattleManagerFixture {
protected:
    void SetUp() override {
        BattleManagerFixture::SetUp();
        SingleEnemyWaves(2).Money = 100;
        StartBattle();
        // Set before the handler is attached, because the handler goes through this pointer.
        buttons.Battle = battle;
        EventManager::Attach<BonusMenuAbilityBuyedEvent>(&buttons, &ChargeButtons::OnBuyed);
    }
    ChargeButtons buttons;
};

// The price is read before each purchase and the count after it. Three purchases bring the money
// from 100 to 400, so each grants 100 and the prices of 25, 50 and 100 are not taken from the
// battle's money.
TEST_F(BattleBonusTest, MoneyBonusGrantsItsAmountAndDoublesItsPriceWithTheDefaults) {
    std::vector<int> prices;
    std::vector<int> bought;
    for (int i = 0; i < 3; ++i) {
        prices.push_back(battle->GetBonusMoneyPrice());
        battle->OnBonusMoney(nullptr);
        bought.push_back(battle->GetBonusMoneyNum());
    }
    EXPECT_EQ(prices, (std::vector<int>{25, 50, 100}));
    EXPECT_EQ(bought, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(battle->GetBonusMoneyPrice(), 200);
    EXPECT_EQ(battle->Money(), 400);
    EXPECT_EQ(battleMoney.back(), 400);
}

// The level starts with 20 lives and each purchase adds 3; two purchases double the price from 25
// to 100.
TEST_F(BattleBonusTest, LivesBonusGrantsItsLivesAndCountsTimesBought) {
    battle->OnBonusLives(nullptr);
    battle->OnBonusLives(nullptr);
    EXPECT_EQ(battle->Lives(), 26);
    EXPECT_EQ(battle->GetBonusLivesNum(), 2);
    EXPECT_EQ(battle->GetBonusLivesPrice(), 100);
}

// One row per ability bonus, holding calls because each kind has its own buy, price and count
// methods.
struct AbilityBonus {
    const char* Name;
    AbilityTypes Type;
    std::function<void(BattleManager&)> Buy;
    std::function<int(const BattleManager&)> Price;
    std::function<int(const BattleManager&)> Num;
};

TEST_F(BattleBonusTest, AbilityBonusesSendTheirKindAndCountTimesBought) {
    const std::vector<AbilityBonus> bonuses{
        {"damage x2", AbilityTypes::X2DamageSkill, [](BattleManager& b) { b.OnBonusDamageX2(nullptr); },
         [](const BattleManager& b) { return b.GetBonusDamageX2Price(); },
         [](const BattleManager& b) { return b.GetBonusDamageX2Num(); }},
        {"speed x2", AbilityTypes::X2SpeedSkill, [](BattleManager& b) { b.OnBonusSpeedX2(nullptr); },
         [](const BattleManager& b) { return b.GetBonusSpeedX2Price(); },
         [](const BattleManager& b) { return b.GetBonusSpeedX2Num(); }},
        {"support damage", AbilityTypes::SupportDamage,
         [](BattleManager& b) { b.OnBonusSupportDamage(nullptr); },
         [](const BattleManager& b) { return b.GetBonusSupportDamagePrice(); },
         [](const BattleManager& b) { return b.GetBonusSupportDamageNum(); }},
        {"support slow", AbilityTypes::SupportSlow, [](BattleManager& b) { b.OnBonusSupportSlow(nullptr); },
         [](const BattleManager& b) { return b.GetBonusSupportSlowPrice(); },
         [](const BattleManager& b) { return b.GetBonusSupportSlowNum(); }},
    };
    for (const AbilityBonus& bonus : bonuses) {
        SCOPED_TRACE(bonus.Name);
        // The list is shared by all rows, so the purchases of the row before would otherwise fail
        // the comparison below.
        buttons.Bought.clear();
        // Still the first price although other kinds were bought before: each kind's price rises
        // on its own.
        EXPECT_EQ(bonus.Price(*battle), 25);
        bonus.Buy(*battle);
        bonus.Buy(*battle);
        EXPECT_EQ(buttons.Bought, (std::vector<AbilityTypes>{bonus.Type, bonus.Type}));
        EXPECT_EQ(bonus.Num(*battle), 2);
        EXPECT_EQ(bonus.Price(*battle), 100);
        EXPECT_EQ(battle->GetAbilityCount(bonus.Type), 2) << "the button reported its charges";
        EXPECT_EQ(battle->GetAbilityUseCount(bonus.Type), 0) << "buying is not using";
    }
    EXPECT_EQ(battle->Money(), 100) << "ability bonuses grant no battle money";
}

// A drop counts once however many charges go, so 2 to 0 is one use. The first report, the repeated
// 2 and the rises to 4 and 5 add none.
TEST_F(BattleBonusTest, EveryDropOfAReportedChargeCountIsOneUse) {
    for (AbilityTypes type : {AbilityTypes::X2DamageSkill, AbilityTypes::X2SpeedSkill,
                              AbilityTypes::SupportDamage, AbilityTypes::SupportSlow}) {
        SCOPED_TRACE(static_cast<int>(type));
        for (int count : {3, 2, 2, 0, 4, 5, 4}) {
            battle->SetAbilityCount(type, count);
        }
        EXPECT_EQ(battle->GetAbilityCount(type), 4);
        EXPECT_EQ(battle->GetAbilityUseCount(type), 3) << "3->2, 2->0 and 5->4";
    }
}

// A kind without charges answers -1 even after a count was reported for it, and the report for
// X2DamageSkillUpdate must not end up in X2DamageSkill, which stays at 0.
TEST_F(BattleBonusTest, KindsThatAreNotChargesAreIgnored) {
    battle->SetAbilityCount(AbilityTypes::EnergyAdd, 3);
    battle->SetAbilityCount(AbilityTypes::X2DamageSkillUpdate, 1);
    EXPECT_EQ(battle->GetAbilityCount(AbilityTypes::EnergyAdd), -1);
    EXPECT_EQ(battle->GetAbilityCount(AbilityTypes::None), -1);
    EXPECT_EQ(battle->GetAbilityUseCount(AbilityTypes::X2DamageSkillUpdate), -1);
    EXPECT_EQ(battle->GetAbilityCount(AbilityTypes::X2DamageSkill), 0);
}

TEST_F(BattleBonusTest, PricesFollowTheLevelsFirstPriceAndMultiplier) {
    // SetUp has already started a battle, so it is left first and the changed level settings are
    // played in a new one.
    LeaveToMainMenu();
    BonusMenuSettings& bonus = levels.Levels.front().BonusMenuSettings;
    bonus.BonusSpeedX2Price = 40;
    bonus.PriceMultiplier = 3;
    StartBattle();
    // Each purchase below sends the event to the buttons, which would otherwise call the
    // controller of the battle just left.
    buttons.Battle = battle;
    std::vector<int> prices;
    for (int i = 0; i < 3; ++i) {
        prices.push_back(battle->GetBonusSpeedX2Price());
        battle->OnBonusSpeedX2(nullptr);
    }
    EXPECT_EQ(prices, (std::vector<int>{40, 120, 360}));
}

// The first purchase raises the price to 1,000,000,000; the second would make it
// 1,000,000,000,000, far beyond an int. The remaining purchases check that the price stays at the
// limit.
TEST_F(BattleBonusTest, PricesStopAtTheLargestIntInsteadOfOverflowing) {
    LeaveToMainMenu();
    BonusMenuSettings& bonus = levels.Levels.front().BonusMenuSettings;
    bonus.BonusSpeedX2Price = 1'000'000;
    bonus.PriceMultiplier = 1000;
    StartBattle();
    buttons.Battle = battle;
    for (int i = 0; i < 4; ++i) {
        battle->OnBonusSpeedX2(nullptr);
    }
    EXPECT_EQ(battle->GetBonusSpeedX2Price(), std::numeric_limits<int>::max());
}

} // namespace
