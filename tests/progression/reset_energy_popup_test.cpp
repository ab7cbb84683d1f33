// The energy refill popup through its buttons: the price of the missing units, the refill for money, the
// refill by an advert with the advert window, and refusals that change nothing.
#include "tests/progression/project_fixture.h"

#include "progression/reset_energy_popup.h"
#include "scenes/progression_popup_templates.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <string>

namespace {

// Plays the popup through its own buttons: a test sets the player's energy and money, opens the
// popup, presses a button found by its path, then reads the player, the saved advert counter and
// the analytics events. The popup is looked up anew through Current() after a press, so a null
// there is how a test sees that it closed. Energy is spent before opening, since the price and the
// offer depend on the units missing.
class ResetEnergyPopupTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        MakeCampaign(1);
        StartProject();
        CompleteTutorial();
        ProgressionPopups::Register(*popups);
    }
    ResetEnergyPopup* Open(bool showMoney = true) {
        popups->ShowResetEnergyPopup(showMoney);
        engine.Step();
        return Current();
    }
    // Null both when no such popup is open and when the cast fails, so a caller that reads the
    // popup has to check first.
    ResetEnergyPopup* Current() const {
        return dynamic_cast<ResetEnergyPopup*>(popups->LastPopup(PopupKind::ResetEnergyPopup));
    }
    // Presses the popup's button at `path` (below its panel) as the player would.
    void Press(const std::string& path) {
        // A failed ASSERT leaves only Press, not the test that called it, so the test's later
        // expectations still run after a missing button.
        ResetEnergyPopup* popup = Current();
        ASSERT_NE(popup, nullptr);
        Transform* button = popup->GetGameObject().GetTransform().Find("SafeArea/Content/" + path);
        ASSERT_NE(button, nullptr) << path;
        button->GetGameObject().GetComponent<Button>()->Press();
        // The adverts are updated before the frame, so the engine step already sees whatever that
        // update changed.
        services.ads.Update();
        engine.Step();
    }
    bool IsAdOffered() const {
        // Needs an open popup. A missing Ad object and an inactive one both count as no offer.
        Transform* ad = Current()->GetGameObject().GetTransform().Find("SafeArea/Content/Ad");
        return ad && ad->GetGameObject().ActiveSelf();
    }
    // Pushes the difference as a reward, which may be negative: from 900, SetMoney(1250) pushes
    // 350 and SetMoney(0) pushes -900.
    void SetMoney(int money) { player->OnPushReward(money - player->Money()); }
};

TEST_F(ResetEnergyPopupTest, MoneyRefillsTheMissingUnitsAtTheirPrice) {
    player->SpendEnergy(3);
    SetMoney(1000);
    ResetEnergyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Three units were spent, so three are missing. The unit price comes from the content, and the
    // test needs three of them to cost no more than the 1000 held.
    const int price = 3 * Economy().PriceForOneEnergy();
    EXPECT_EQ(popup->Price(), price);

    Press("Buy");
    EXPECT_EQ(player->Energy(), player->EnergyTotal());
    EXPECT_FALSE(Saver::KeyExists(Saver::TIMER_ENERGY_TO_FULL))
        << "no energy panel runs a countdown here, and the refill holds all the same";
    EXPECT_EQ(player->Money(), 1000 - price);
    EXPECT_EQ(Current(), nullptr) << "closed";
    const auto events = AnalyticsEvents("ResetEnergyPopup");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["Properties"]["IsReset"], true);
    EXPECT_EQ(events[0]["Properties"]["MoneyCost"], price);
    EXPECT_EQ(events[0]["Properties"]["IsAd"], false);
}

// The money strip counts to the player's money as the battle's counter does, and on to a new total while
// open.
TEST_F(ResetEnergyPopupTest, TheMoneyCountsToThePlayersMoney) {
    // The counter moves by tweens, which this hook advances once a frame after the updates.
    engine.AddFrameHook(FramePhase::AfterUpdate,
                        [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    player->SpendEnergy(1);
    SetMoney(900);
    ResetEnergyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const Text* money = popup->GetGameObject()
                            .GetTransform()
                            .Find("SafeArea/Content/Money/Text")
                            ->GetGameObject()
                            .GetComponent<Text>();
    // stoi reads leading digits only and throws when there are none, so the strip has to show a
    // plain number from its first frame.
    const int shownFirst = std::stoi(money->GetText());
    EXPECT_LT(shownFirst, 900) << "counting, not jumping";
    // 180 frames for the count to arrive; the comparison is exact, so it has to land on the total
    // and not merely near it.
    engine.RunFrames(3 * 60);
    EXPECT_EQ(money->GetText(), "900");
    SetMoney(1250);
    engine.RunFrames(3 * 60);
    EXPECT_EQ(money->GetText(), "1250");
    Tweens::KillAll(); // the fixture's engine kills no tweens of its own
}

TEST_F(ResetEnergyPopupTest, TooLittleMoneyChangesNothing) {
    player->SpendEnergy(2);
    // Two units are missing but the money covers one, so a partial refill would show up here as a
    // changed balance or energy.
    SetMoney(Economy().PriceForOneEnergy());
    Open();
    Press("Buy");
    EXPECT_EQ(player->Energy(), player->EnergyTotal() - 2);
    EXPECT_EQ(player->Money(), Economy().PriceForOneEnergy());
    EXPECT_NE(Current(), nullptr) << "still open";
    EXPECT_TRUE(AnalyticsEvents("ResetEnergyPopup").empty());
}

TEST_F(ResetEnergyPopupTest, AWatchedAdvertRefillsAndCountsAgainstTheWindow) {
    const int allowance = content.Ads.ResetEnergyAdCount();
    // With an allowance of zero the loop below would not run and the test would prove nothing
    // about watching.
    ASSERT_GE(allowance, 1);
    SetMoney(0);
    for (int watched = 0; watched < allowance; ++watched) {
        player->SpendEnergy(1);
        Open();
        ASSERT_TRUE(IsAdOffered()) << "advert " << watched;
        Press("Ad");
        EXPECT_EQ(player->Energy(), player->EnergyTotal());
        EXPECT_EQ(Current(), nullptr);
    }
    // The saved number is what remains, not what was watched: it falls from the allowance to 0,
    // and a new window sets it back.
    EXPECT_EQ(Saver::Load<int>(Saver::AD_COUNT_RESET_ENERGY), 0);
    EXPECT_EQ(player->Money(), 0) << "an advert refill costs nothing";

    player->SpendEnergy(1);
    Open();
    EXPECT_FALSE(IsAdOffered()) << "the window's allowance is used up";
    Press("Close");
    // Once the window is over the next opening offers the full allowance again.
    clock.Advance(std::int64_t{content.Ads.TimeResetAdCountForResetEnergy()} * 1000);
    Open();
    EXPECT_TRUE(IsAdOffered());
    EXPECT_EQ(Saver::Load<int>(Saver::AD_COUNT_RESET_ENERGY), allowance);
}

TEST_F(ResetEnergyPopupTest, ASkippedOrFailedAdvertRefillsNothingAndTheGameGoesOn) {
    // Outcomes are used in order, one per advert: the first attempt is skipped, the second fails.
    services.ads.SetScript(AdScript::Parse(R"({"rewarded":["skip","fail"]})", "test"));
    player->SpendEnergy(2);
    Open();
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(IsAdOffered());
        Press("Ad");
        EXPECT_EQ(player->Energy(), player->EnergyTotal() - 2) << "attempt " << attempt;
        EXPECT_NE(Current(), nullptr) << "the offer stays";
    }
    // Neither attempt uses up any of the allowance.
    EXPECT_EQ(Saver::Load<int>(Saver::AD_COUNT_RESET_ENERGY), content.Ads.ResetEnergyAdCount());
}

TEST_F(ResetEnergyPopupTest, ClosesByItselfOnceEnergyIsFullAgain) {
    player->SpendEnergy(1);
    Open(false);
    clock.Advance(Economy().TimeForOneEnergyMilliseconds());
    player->ResetEnergy();
    // The energy was filled behind the popup's back with no button pressed, so it gets 60 frames
    // to notice and close.
    for (int i = 0; i < 60; ++i) {
        engine.Step();
    }
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(AnalyticsEvents("ResetEnergyPopup").empty()) << "closing by itself reports nothing";
}

TEST_F(ResetEnergyPopupTest, ClosingReportsTheRefusedPrice) {
    player->SpendEnergy(1);
    Open();
    Press("Close");
    EXPECT_EQ(Current(), nullptr);
    const auto events = AnalyticsEvents("ResetEnergyPopup");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["Properties"]["IsReset"], false);
    // One unit was missing, so the refused price is that of a single unit. Unlike closing by
    // itself, the Close button does report.
    EXPECT_EQ(events[0]["Properties"]["MoneyCost"], Economy().PriceForOneEnergy());
}

} // namespace
