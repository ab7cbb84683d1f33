// The lab tab on the real game: cards open and close in the catalogue's order, the buy button says why a
// card cannot be bought, locked groups and cards refuse with the level they need, and a purchase goes
// through to the store.
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/lab/lab_toggle.h"
#include "menus/lab/new_update_sign.h"
#include "menus/lab/sub_lab_controller.h"
#include "menus/lab/update_lab_button.h"
#include "menus/toggle_switch.h"
#include "progression/lab_updates_events.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "progression/update_data.h"
#include "scenes/game_runtime.h"
#include "scenes/lab_tab_builder.h"
#include "scenes/lab_widgets.h"
#include "tests/support/lab_tab_fixture.h"
#include "tests/support/shipped_content.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// content/lab.json's first group, the machine gun's: DamageInc (level 0, 150), NewTower (level 0, 200),
// SpeedInc (level 1, 250), ...
std::vector<int> MachineGunHashes() {
    // The tests name upgrades by their position in this list, so they depend on the group's order,
    // levels and prices but not on the hash values themselves.
    std::vector<int> hashes;
    for (const auto& update : ShippedContent().Updates.Updates.front().Updates) {
        hashes.push_back(update->HashCode);
    }
    return hashes;
}

// The handler is a free function, so what it hears is kept at file level and Start empties it for
// each test. Comparing the whole list checks both the level and the number of refusals.
std::vector<int> levelRefusals;
void OnNotEnoughLevel(const NotEnoughPlayerLevelEvent& evt) {
    levelRefusals.push_back(evt.NotEnoughLevel());
}

// Each test builds a game from a save of its own, opens the lab tab and then checks the widgets,
// the events and the store. The helpers read through tab, so they work only once Start, or the
// test itself, has opened it.
class LabSubMenuTest : public testing::Test {
protected:
    // The callback handed to the fixture writes the save, the language is set before the tab is
    // opened, and the refusals are emptied before the handler is attached, so only refusals after
    // the opening are counted. Start({}, 1000) means nothing bought, 1000 money, level 0 and
    // English.
    void Start(const std::vector<int>& bought, int money, int level = 0, const char* language = "en") {
        game = std::make_unique<LabTabFixture>([&] {
            Saver::Save(Saver::PLAYER_MONEY, money);
            Saver::Save(Saver::PLAYER_LEVEL, level);
            Saver::Save(Saver::UPDATES_LIST, bought);
        });
        ASSERT_TRUE(game->Runtime().Localization().SetCurrentLanguage(language));
        tab = game->Open(LabPreviewTab::Lab);
        levelRefusals.clear();
        EventManager::Attach<NotEnoughPlayerLevelEvent>(&OnNotEnoughLevel);
    }
    // This also runs after the test that builds its game without Start, where the handler was
    // never attached. The game is still alive here, as the fixture's members are destroyed only
    // after TearDown.
    void TearDown() override { EventManager::Detach<NotEnoughPlayerLevelEvent>(&OnNotEnoughLevel); }

    SubLabController& MachineGunPage() const { return *tab.Lab->SubLabs().front(); }
    // The card of the group's upgrade at this catalogue position.
    UpdateLabButton& Card(std::size_t position) const {
        // Cards lie in the reverse of the catalogue's order, so the card is found by hash and not
        // by index: Card(0) is the last entry of Updates(). The position must be below the group's
        // size, since the hash lookup does not check it.
        for (UpdateLabButton* card : MachineGunPage().Updates()) {
            if (card->UpdateData().HashCode == MachineGunHashes()[position]) {
                return *card;
            }
        }
        throw std::logic_error("no card at that position");
    }
    LabBuyButton& Buy() const { return tab.Lab->BuyButton(); }
    std::string BuyText() const { return Find("Buy/Text").GetComponent<Text>()->GetText(); }
    // ActiveSelf is the tip's own flag; it does not tell whether the page around it is shown.
    bool TipShown() const { return Find("Tip").ActiveSelf(); }
    std::string TipText() const { return Find("Tip/Text").GetComponent<Text>()->GetText(); }
    GameObject& Find(const std::string& path) const {
        Transform* found = tab.Page->GetTransform().Find(path);
        if (!found) {
            // Throwing with the path makes a renamed or moved element fail the test by name
            // instead of through a null pointer.
            throw std::logic_error("no " + path + " on the lab page");
        }
        return found->GetGameObject();
    }
    int CurrentIndex() const { return MachineGunPage().Scroll().CurrentIndex(); }
    // Cards are compared by address, and the result counts in the same order as the scroll list's
    // CurrentIndex. A card from another group would give the number of cards, which is no valid
    // index.
    int IndexOf(const UpdateLabButton& card) const {
        const auto& cards = MachineGunPage().Updates();
        return static_cast<int>(std::find(cards.begin(), cards.end(), &card) - cards.begin());
    }
    void TapAndSettle(const GameObject& element) {
        game->Tap(element);
        // The list needs a number of frames to bring a tapped card to the centre; reading the
        // index or the buy button earlier could still see the previous card.
        game->RunFrames(90);
    }

    // Held by pointer because each test builds it with a different save. The pointers in tab lead
    // into this game, so they must not be used after it is replaced or destroyed.
    std::unique_ptr<LabTabFixture> game;
    LabTabPreview tab;
    // A default theme supplies the sprites that the cards are expected to be bound to.
    const LabTheme theme{};
};

TEST_F(LabSubMenuTest, CardsAreLaidOutOnceFromTheGroupsLastUpgradeToItsFirst) {
    Start({}, 0);
    const auto& cards = MachineGunPage().Updates();
    const std::vector<int> hashes = MachineGunHashes();
    // This has to stop the test on a mismatch, because the loop below indexes hashes by the number
    // of cards.
    ASSERT_EQ(cards.size(), hashes.size()) << "every machine-gun upgrade is enabled";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The order is mirrored: with five upgrades, card 0 would hold hash 4 and card 4 would
        // hold hash 0.
        EXPECT_EQ(cards[i]->UpdateData().HashCode, hashes[hashes.size() - 1 - i]);
    }
    EXPECT_EQ(tab.Lab->Toggles().size(), ShippedContent().Updates.Updates.size());

    tab.Lab->Init();
    EXPECT_EQ(tab.Lab->Toggles().size(), ShippedContent().Updates.Updates.size())
        << "a second Init builds nothing";
    EXPECT_EQ(MachineGunPage().Scroll().PanelCount(), static_cast<int>(hashes.size()));
}

TEST_F(LabSubMenuTest, AFreshGroupOpensOnItsFirstCardAndTheSecondIsClosedWithItsTip) {
    Start({}, 1000);
    EXPECT_EQ(CurrentIndex(), IndexOf(Card(0)));
    EXPECT_EQ(Card(0).BoundSprite(), theme.CardOpenedSprite);
    EXPECT_TRUE(Card(0).IsAnimated()) << "the card in the centre is highlighted";
    // 1000 money covers the first card's price of 150, nothing comes before it and it needs level
    // 0, so the button shows the plain price.
    EXPECT_EQ(Buy().State(), LabBuyButton::BuyStates::Normal);
    EXPECT_EQ(BuyText(), "150");
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(Card(1).BoundSprite(), theme.CardClosedSprite);

    TapAndSettle(Card(1).GetGameObject());
    EXPECT_EQ(CurrentIndex(), IndexOf(Card(1))) << "a tapped card comes to the centre";
    EXPECT_FALSE(Card(0).IsAnimated());
    EXPECT_EQ(Buy().State(), LabBuyButton::BuyStates::Closed);
    // The second upgrade needs only level 0 and costs 200 of the 1000, so the missing purchase
    // before it is the one reason left for the refusal.
    EXPECT_EQ(Buy().TipState(), LabBuyButton::BuyTipStates::NoUnlockPrev);
    EXPECT_EQ(BuyText(), "Locked");
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(TipText(), "Buy the previous upgrade first");
    EXPECT_FALSE(Find("Buy/Ico").ActiveSelf()) << "no money icon without a price";
}

// SpeedInc needs level 1: with the two upgrades before it bought, its card shows the lock and the level, and
// the inactive buy button refuses with the missing level; one card further, without the previous upgrade,
// the button refuses silently.
TEST_F(LabSubMenuTest, ACardAboveThePlayersLevelIsLockedAndItsButtonRefusesWithTheLevel) {
    const std::vector<int> hashes = MachineGunHashes();
    // The two purchases and the 1000 money, against a price of 250, rule out the other reasons,
    // leaving only level 0 against the required 1.
    Start({hashes[0], hashes[1]}, 1000);
    UpdateLabButton& card = Card(2);
    EXPECT_EQ(CurrentIndex(), IndexOf(card)) << "the group opens on its first upgrade still to buy";
    GameObject& lock = card.GetTransform().Find("Locked")->GetGameObject();
    EXPECT_TRUE(lock.ActiveSelf());
    EXPECT_EQ(card.GetTransform().Find("Locked/MinLevel")->GetGameObject().GetComponent<Text>()->GetText(),
              "1");
    EXPECT_EQ(card.BoundSprite(), theme.CardClosedSprite);
    EXPECT_EQ(Buy().State(), LabBuyButton::BuyStates::Closed);
    EXPECT_EQ(Buy().TipState(), LabBuyButton::BuyTipStates::NoEnoughLevel);
    EXPECT_EQ(TipText(), "Your level is too low");

    game->Tap(Find("Buy"));
    // The event carries the level that is needed, not the player's own, which is 0 here.
    EXPECT_EQ(levelRefusals, std::vector<int>{1});
    EXPECT_EQ(game->Project().Resolve<PlayerManager>().Money(), 1000) << "nothing was bought";

    TapAndSettle(Card(3).GetGameObject());
    ASSERT_EQ(CurrentIndex(), IndexOf(Card(3)));
    // The missing previous upgrade takes precedence in the tip, whatever level this card asks for.
    EXPECT_EQ(Buy().TipState(), LabBuyButton::BuyTipStates::NoUnlockPrev);
    game->Tap(Find("Buy"));
    EXPECT_EQ(levelRefusals, std::vector<int>{1}) << "no level refusal while the previous upgrade is missing";
}

TEST_F(LabSubMenuTest, BuyingTurnsTheFrameOpensTheNextCardAndReachesTheStore) {
    Start({}, 1000);
    const std::vector<int> hashes = MachineGunHashes();
    game->Tap(Find("Buy"));
    game->RunFrames(2);
    EXPECT_EQ(Card(0).BoundSprite(), theme.CardBuyedSprite);
    EXPECT_EQ(Card(1).BoundSprite(), theme.CardOpenedSprite);
    // The list stays on the bought card: were the newly opened second card in the centre, the
    // button would show a price.
    EXPECT_EQ(Buy().State(), LabBuyButton::BuyStates::Buyed);
    EXPECT_EQ(BuyText(), "Bought");
    // 1000 less the first upgrade's 150.
    EXPECT_EQ(game->Project().Resolve<PlayerManager>().Money(), 850);
    // LoadList returns an optional, so a list that was never stored fails this comparison.
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), std::vector<int>{hashes[0]});

    // The remaining 850 would pay the 150 again, so it is the upgrade's bought state that stops
    // the second purchase and not the money.
    game->Tap(Find("Buy"));
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), std::vector<int>{hashes[0]})
        << "a bought upgrade is not bought twice";
}

TEST_F(LabSubMenuTest, TheDevelopersDeleteForgetsTheUpgradeOnTheBuyButton) {
    const std::vector<int> hashes = MachineGunHashes();
    Start({hashes[0], hashes[1]}, 0);
    // With two upgrades bought the group opens on the third, so the second has to be brought to
    // the centre first.
    TapAndSettle(Card(1).GetGameObject());
    // The event names no upgrade; the one currently on the buy button is what gets deleted, so the
    // test stops if that is the wrong one.
    ASSERT_EQ(Buy().UpdateDataCurrent()->HashCode, hashes[1]);
    EventManager::Send(LabUpdateDelByCheatEvent());
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), std::vector<int>{hashes[0]});
}

TEST_F(LabSubMenuTest, WithoutTheMoneyTheButtonStaysUsableAndBuysNothing) {
    Start({}, 100);
    // 100 is less than the price of 150, yet the state is still Normal: lack of money shows only
    // when the tap buys nothing.
    EXPECT_EQ(Buy().State(), LabBuyButton::BuyStates::Normal);
    game->Tap(Find("Buy"));
    EXPECT_EQ(Card(0).BoundSprite(), theme.CardOpenedSprite);
    EXPECT_EQ(game->Project().Resolve<PlayerManager>().Money(), 100);
    // With no purchase the list may never have been stored, so an absent list counts as an empty
    // one here.
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST).value_or(std::vector<int>{}), std::vector<int>{});
}

TEST_F(LabSubMenuTest, AFullyBoughtGroupOpensOnItsLastUpgrade) {
    // Nothing is left to buy, so there is no first unbought card to open on. The money is 0, which
    // does not matter to a bought card.
    Start(MachineGunHashes(), 0, 10);
    EXPECT_EQ(CurrentIndex(), 0) << "the group's last upgrade is the list's first card";
    EXPECT_EQ(Buy().State(), LabBuyButton::BuyStates::Buyed);
}

TEST_F(LabSubMenuTest, AClosedGroupToggleRefusesWithItsLevelAndKeepsThePage) {
    Start({}, 0);
    // Toggles and SubLabs share the catalogue's order, so index 1 is the shotgun's in both.
    LabToggle& shotgun = *tab.Lab->Toggles()[1];
    ASSERT_FALSE(shotgun.IsOpen());
    EXPECT_EQ(shotgun.GetTransform().Find("Closed/MinLevel")->GetGameObject().GetComponent<Text>()->GetText(),
              "1");
    TapAndSettle(shotgun.GetGameObject());
    // A closed group refuses with the same event as a locked card, carrying the group's level.
    EXPECT_EQ(levelRefusals, std::vector<int>{1});
    EXPECT_TRUE(MachineGunPage().GetGameObject().ActiveSelf());
    EXPECT_FALSE(tab.Lab->SubLabs()[1]->GetGameObject().ActiveSelf());

    // The last group is already open at level 0, which makes it the counterpart to the refused
    // shotgun.
    TapAndSettle(tab.Lab->Toggles().back()->GetGameObject());
    EXPECT_FALSE(MachineGunPage().GetGameObject().ActiveSelf()) << "an open group's toggle switches the page";
    EXPECT_TRUE(tab.Lab->SubLabs().back()->GetGameObject().ActiveSelf());
}

// Choosing the open first card marks it seen, which clears the lab's mark; the closed second card is no
// upgrade the player could buy, so it never raised the mark.
TEST_F(LabSubMenuTest, ChoosingAnOpenCardClearsTheNewUpgradeMark) {
    // Start is not used because it would open the tab, and the mark has to be seen before the
    // first card is chosen.
    game = std::make_unique<LabTabFixture>();
    const std::vector<int> hashes = MachineGunHashes();
    const Container& scene = *SceneContext::ForScene(*game->GetEngine().ActiveScene());
    // The lab's mark does not come with the tab page, so a small object carrying it is built
    // through the scene's container.
    GameObject& labTab =
        Instantiator(scene).Instantiate({"LabTabToggle", 0, [](GameObject& root) { AddLabNewMark(root); }});
    game->RunFrames(1);
    NewUpdateSign& labMark =
        *labTab.GetTransform().Find("LabNew")->GetGameObject().GetComponent<NewUpdateSign>();
    EXPECT_TRUE(labMark.IsShown()) << "the machine gun's first upgrade is new";

    tab = game->Open(LabPreviewTab::Lab);
    // Opening the tab puts the first card in the centre, and that alone counts as choosing it; no
    // tap is needed.
    EXPECT_FALSE(labMark.IsShown());
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_SHOWED), std::vector<int>{hashes[0]});
    NewUpdateSign* groupMark = tab.Lab->Toggles().front()->GetGameObject().GetComponent<NewUpdateSign>();
    // The pointer is used on the next line, so a toggle without a mark has to stop the test here.
    ASSERT_NE(groupMark, nullptr);
    EXPECT_FALSE(groupMark->IsShown());

    TapAndSettle(Card(1).GetGameObject());
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_SHOWED), std::vector<int>{hashes[0]})
        << "a closed card is not marked seen";
}

TEST_F(LabSubMenuTest, InRussianTheCardsAndTheButtonSpeakRussian) {
    Start({}, 1000, 0, "ru");
    // Takes any component and a path below it, so one helper reads both the title and the
    // description.
    const auto text = [](const Component& card, const std::string& path) {
        return card.GetTransform().Find(path)->GetGameObject().GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text(Card(0), "Title"), "Улучшение");
    EXPECT_EQ(text(Card(0), "Description"), "+15% к урону");
    EXPECT_EQ(text(Card(1), "Title"), "Новая башня");
    TapAndSettle(Card(1).GetGameObject());
    // The same closed state that reads "Locked" in English, reached by the same tap on the second
    // card.
    EXPECT_EQ(BuyText(), "Закрыто");
    EXPECT_EQ(TipText(), "Сначала купите предыдущее улучшение");
}

// The main menu refreshes the lab when the player's level changes: the shotgun's group opens at level 1 and
// so does the machine gun's level-1 card.
TEST_F(LabSubMenuTest, ALevelUpOpensTheGroupsAndCardsOfTheNewLevel) {
    const std::vector<int> hashes = MachineGunHashes();
    Start({hashes[0], hashes[1]}, 0);
    LabToggle& shotgun = *tab.Lab->Toggles()[1];
    ASSERT_FALSE(shotgun.IsOpen());
    // Both checks fix the state at level 0; without them the later ones could pass on things that
    // were open from the start.
    ASSERT_TRUE(Card(2).GetTransform().Find("Locked")->GetGameObject().ActiveSelf());

    // The win takes the player from level 0 to 1, just what the shotgun's group and the third card
    // ask for.
    game->Project().Resolve<PlayerManager>().OnBattleWin(0, true);
    // UpdateLab is called by hand in place of the main menu's refresh, and the frames after it let
    // the widgets settle before they are read.
    tab.Lab->UpdateLab();
    game->RunFrames(2);
    EXPECT_TRUE(shotgun.IsOpen());
    EXPECT_TRUE(shotgun.Toggle().IsActive());
    EXPECT_FALSE(Card(2).GetTransform().Find("Locked")->GetGameObject().ActiveSelf());
    EXPECT_EQ(Card(2).BoundSprite(), theme.CardOpenedSprite);
    // The third card was in the centre from the start, as the first still to buy, so the button
    // has to leave its closed state without a new tap.
    EXPECT_EQ(Buy().State(), LabBuyButton::BuyStates::Normal) << "the button heard the level change too";
}

} // namespace
