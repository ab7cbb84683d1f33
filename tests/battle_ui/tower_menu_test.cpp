// The tower menu on an empty build tile: the build buttons of the groups the lab has opened, in group order,
// their prices coloured by battle money as it changes, and a press without the money refused.
#include "tests/towers/tiles_fixture.h"

#include "battle/battle_events.h"
#include "core/info_palette.h"
#include "core/saver.h"
#include "services/google_play_manager.h"
#include "towers/tower_radius.h"
#include "tutorial/tutorial_manager.h"

#include "platform/render/sprite_renderer.h"

#include <fmt/format.h>

namespace {

// Plays the tower menu through taps on tiles and HUD buttons and reads back the buttons, prices,
// battle money and the tower standing on the tile. Towers are added first, then unlocked in the
// lab, and the battle is started and the first tile tapped after that, so the menu opens on a
// finished list. The recorded tile changes and the last sound tell an accepted press from a
// refused one. The chain tests reuse the same helpers with a tower that upgrades.
class TowerMenuTest : public TilesFixture {
protected:
    // Three groups: a machine gun for 50, a shotgun for 70 and a laser for 120.
    void AddGroups() {
        AddTower("MachineGun", 50);
        AddTower("Shotgun", 70);
        AddTower("Laser", 120);
    }
    // Looks the tower up by the hash of its id and dereferences the result, so the id must have
    // been added before.
    const TowerParameters& Tower(const std::string& id) const { return *towers.GetTower(HashCode(id)); }
    // The second tile stands two units away and lets a test move the selection off the first one.
    void OpenOnFirstTile(int money = 100) {
        StartWithTiles({{0.0f, 0.0f}, {2.0f, 0.0f}}, money);
        TapTile(Tile(0));
        ASSERT_TRUE(MenuOpen());
    }
    bool Shown(const std::string& path) const { return HudObject(path).ActiveSelf(); }
    // Throws when the menu has no button for the id, so a missing button fails the test with its
    // name in the message.
    const Color& PriceColor(const std::string& id) const {
        for (const TowerButton* button : Buttons()) {
            if (button->Parameters().Id == id) {
                return button->PriceText().GetColor();
            }
        }
        throw std::runtime_error("no button for " + id);
    }
};

struct UnlockCase {
    const char* name;
    // Kept apart from the expected buttons because the order of unlocking may differ from the
    // order of showing.
    std::vector<std::string> unlocked; // in the lab's order
    std::vector<std::string> buttons;  // in the menu's order
};

std::ostream& operator<<(std::ostream& out, const UnlockCase& c) {
    return out << c.name;
}

// Takes the parameter interface beside the fixture, since TestWithParam would bring in a second
// testing::Test base.
class EmptyTileLayoutTest : public TowerMenuTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(EmptyTileLayoutTest, AnEmptyTileOffersTheUnlockedGroupsInGroupOrder) {
    AddGroups();
    for (const std::string& id : GetParam().unlocked) {
        Unlock(Tower(id));
    }
    OpenOnFirstTile();
    EXPECT_EQ(ButtonIds(), GetParam().buttons);
    EXPECT_FALSE(Shown("TowerMenu/Wrapper/Panel/Stats"));
    EXPECT_FALSE(Shown("TowerMenu/Wrapper/Panel/Header/Sell"));
    EXPECT_FALSE(Shown("TowerMenu/Wrapper/Panel/Header/Downgrade"));
    // The battle has 100 money, so in the first case the laser for 120 is offered and priced
    // although it cannot be paid for.
    for (const TowerButton* button : Buttons()) {
        EXPECT_EQ(button->PriceText().GetText(), std::to_string(button->Parameters().Price));
    }
}

// The second case unlocks the laser before the machine gun and still expects the machine gun
// first; the last one expects an open menu with no buttons.
INSTANTIATE_TEST_SUITE_P(
    Lab, EmptyTileLayoutTest,
    testing::Values(UnlockCase{"All", {"MachineGun", "Shotgun", "Laser"}, {"MachineGun", "Shotgun", "Laser"}},
                    UnlockCase{"LabOrderIsNotMenuOrder", {"Laser", "MachineGun"}, {"MachineGun", "Laser"}},
                    UnlockCase{"None", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TowerMenuTest, PricesRecolourAsBattleMoneyChangesWhileTheMenuIsOpen) {
    AddGroups();
    Unlock(Tower("MachineGun"));
    Unlock(Tower("Shotgun"));
    // 50 money equals the price of the machine gun and is 20 short of the shotgun's 70.
    OpenOnFirstTile(50);
    // Kept as a copy, so it stays the colour seen at 50 money while the buttons change below.
    const Color normal = PriceColor("MachineGun");
    const Color warning = InfoPalette::Current().PriceTooDear;
    EXPECT_EQ(normal, theme.TextColor) << "money equal to the price is enough";
    EXPECT_EQ(PriceColor("Shotgun"), warning);

    // The bonus call serves here as a way to change battle money with the menu left open; a
    // negative amount takes money away.
    battle->StartWaveForceBonus(20); // 70
    EXPECT_EQ(PriceColor("Shotgun"), normal);
    battle->StartWaveForceBonus(-30); // 40
    EXPECT_EQ(PriceColor("MachineGun"), warning);
    EXPECT_EQ(PriceColor("Shotgun"), warning);
}

TEST_F(TowerMenuTest, APressWithoutTheMoneyBuildsNothingAndChargesNothing) {
    AddGroups();
    Unlock(Tower("Laser"));
    // One short of the laser's price of 120.
    OpenOnFirstTile(119);
    // Forgets the changes made while the battle was set up, so a later entry could come from the
    // press alone.
    changed.clear();
    TapHud("TowerMenu/Wrapper/Panel/TowerButtons/TowerButton");
    EXPECT_EQ(battle->Money(), 119);
    EXPECT_EQ(LastSound(), theme.ErrorSound);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(Tile(0).Tower(), nullptr);
    EXPECT_TRUE(MenuOpen()) << "the refused press keeps the menu open";
}

// Buttons are pooled: opening the menu again reuses them rather than making more.
TEST_F(TowerMenuTest, ReopeningTheMenuReusesItsButtons) {
    AddGroups();
    for (const char* id : {"MachineGun", "Shotgun", "Laser"}) {
        Unlock(Tower(id));
    }
    OpenOnFirstTile();
    TapTile(Tile(1));
    TapHud("TowerMenu/Wrapper/Panel/Header/Close");
    TapTile(Tile(0));
    // Three towers are unlocked, so a menu that added buttons at each opening would hold more than
    // three by now.
    EXPECT_EQ(Menu().Towers().size(), 3u);
    EXPECT_EQ(ButtonIds(), (std::vector<std::string>{"MachineGun", "Shotgun", "Laser"}));
}

// A chain: Gun (50) upgrades into Gun2 (80), which the lab has opened, or Gun2b (90), still locked; Gun2 is
// the end of the chain.
class TowerMenuChainTest : public TowerMenuTest {
protected:
    // Adds the three towers, links them, unlocks two and opens the menu. The references from
    // AddTower are used after further towers are added, so they have to stay valid across those
    // calls.
    void StartChain(int money, const std::string& buildAchievement = "") {
        TowerParameters& gun = AddTower("Gun", 50);
        gun.BuildAchievementId = buildAchievement;
        TowerParameters& gun2 = AddTower("Gun2", 80, 0);
        TowerParameters& gun2b = AddTower("Gun2b", 90, 0);
        gun.NextTowers = {&gun2, &gun2b};
        Unlock(gun);
        Unlock(gun2);
        OpenOnFirstTile(money);
    }
    // Runs a frame before the tap so the menu's latest layout is in place, and one after it so the
    // result is applied. An index outside the current buttons throws.
    void PressButton(int index) {
        engine.RunFrames(1);
        InputDriver(engine).Tap(Buttons().at(static_cast<std::size_t>(index))->GetGameObject());
        engine.RunFrames(1);
    }
    // Needs a tower on the first tile. It reads the tile anew at each call, so after an upgrade, a
    // downgrade or a sale an earlier answer no longer describes the tile.
    const TowerParameters& Standing() const { return Tile(0).Tower()->Parameters(); }
    std::string Label(const std::string& path) const { return HudPart<Text>(path).GetText(); }
};

TEST_F(TowerMenuChainTest, BuildingThroughTheMenuChargesThePriceAndPlacesTheTower) {
    StartChain(50);
    ASSERT_EQ(ButtonIds(), std::vector<std::string>{"Gun"});
    changed.clear();
    PressButton(0);
    EXPECT_EQ(battle->Money(), 0) << "money exactly equal to the price builds";
    EXPECT_EQ(LastSound(), "event:/Build/Gun");
    ASSERT_NE(Tile(0).Tower(), nullptr);
    EXPECT_EQ(Standing().Id, "Gun");
    EXPECT_TRUE(Tile(0).Tower()->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Tile(0).IsIcoShown());
    // One build reports its tile exactly once.
    EXPECT_EQ(changed, std::vector<TileTower*>{&Tile(0)});
    EXPECT_EQ(Menu().TileTower(), &Tile(0)) << "the tile stays selected";
    EXPECT_EQ(ButtonIds(), std::vector<std::string>{"Gun2"}) << "only the unlocked upgrade";
    EXPECT_TRUE(Shown("TowerMenu/Wrapper/Panel/Stats"));
    EXPECT_TRUE(Shown("TowerMenu/Wrapper/Panel/Header/Sell"));
    EXPECT_FALSE(Shown("TowerMenu/Wrapper/Panel/Header/Downgrade"))
        << "a first tower has nothing to go back to";
    EXPECT_EQ(Label("TowerMenu/Wrapper/Panel/Header/Sell/Price"), fmt::format("+{}", Standing().SellPrice));
    // The build spent all the money, so the upgrade for 80 is shown as too dear.
    EXPECT_EQ(PriceColor("Gun2"), InfoPalette::Current().PriceTooDear);
}

// The built tower is named over its statistics, its achievement is asked for, and a ray of light stands on
// its tile for a moment.
TEST_F(TowerMenuChainTest, BuildingNamesTheTowerUnlocksItsAchievementAndPlaysTheRay) {
    StartChain(50, "achievement_first_gun");
    EXPECT_EQ(Label("TowerMenu/Wrapper/Panel/Header/Title"), theme.EmptyTileTitle);
    const Transform* ray = tileContainer->GetTransform().Find("RayUpdate");
    ASSERT_NE(ray, nullptr);
    EXPECT_FALSE(ray->GetGameObject().ActiveSelf());
    PressButton(0);
    EXPECT_EQ(Label("TowerMenu/Wrapper/Panel/Header/Title"), "Gun");
    EXPECT_EQ(services.gameService.ReportedAchievements, std::vector<std::string>{"achievement_first_gun"});
    ASSERT_TRUE(ray->GetGameObject().ActiveSelf());
    EXPECT_EQ(ray->LocalPosition(), Tile(0).Transform().LocalPosition());
    // An eighth of a second is 0.125 of the ray's 0.3 seconds, so it is still partly through its
    // animation.
    engine.RunFrames(Second / 8);
    EXPECT_GT(ray->GetGameObject().GetComponent<SpriteRenderer>()->GetColor().a, 0.3f) << "fading in";
    EXPECT_GT(ray->LocalScale().y, 0.3f) << "rising";
    // Half a second more brings the total to 0.625 seconds, well past the end.
    engine.RunFrames(Second / 2);
    EXPECT_FALSE(ray->GetGameObject().ActiveSelf()) << "gone after its 0.3 seconds";
}

// The tower built or upgraded on the open tile shows its range at once, without a second tap.
TEST_F(TowerMenuChainTest, ABuiltAndAnUpgradedTowerShowTheirRangeAtOnce) {
    // Enough for both steps of the chain, which cost 50 + 80 = 130.
    StartChain(200);
    PressButton(0);
    ASSERT_NE(Tile(0).Tower(), nullptr);
    EXPECT_TRUE(Tile(0).Tower()->Radius().IsShown()) << "built";
    // Gives the range circle time to reach its full size before the scale is compared.
    engine.RunFrames(Second / 2);
    EXPECT_FLOAT_EQ(Tile(0).Tower()->Radius().Scale(), 1.0f);
    PressButton(0);
    ASSERT_EQ(Standing().Id, "Gun2");
    EXPECT_TRUE(Tile(0).Tower()->Radius().IsShown()) << "upgraded";
    TapHud("TowerMenu/Wrapper/Panel/Header/Close");
    EXPECT_FALSE(Tile(0).Tower()->Radius().IsShown());
}

TEST_F(TowerMenuChainTest, TheEndOfTheChainShowsMaxAndItsPressChangesNothing) {
    StartChain(200);
    PressButton(0);
    PressButton(0);
    ASSERT_EQ(Standing().Id, "Gun2");
    EXPECT_EQ(battle->Money(), 200 - 50 - 80);
    // ButtonIds marks the button at the end of the chain with a MAX prefix before the id of the
    // standing tower.
    EXPECT_EQ(ButtonIds(), std::vector<std::string>{"MAX:Gun2"});
    EXPECT_EQ(Buttons().front()->PriceText().GetText(), theme.MaxText);
    EXPECT_TRUE(Shown("TowerMenu/Wrapper/Panel/Header/Downgrade"));
    EXPECT_EQ(Label("TowerMenu/Wrapper/Panel/Header/Downgrade/Price"),
              fmt::format("+{}", Standing().DowngradePrice));

    // The two builds recorded changes of their own, which must not be taken for changes of the
    // third press.
    changed.clear();
    PressButton(0);
    EXPECT_EQ(battle->Money(), 70);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(LastSound(), theme.ErrorSound);
}

TEST_F(TowerMenuChainTest, SellingRefundsAndLeavesTheEmptyTileSelected) {
    StartChain(100);
    PressButton(0);
    // Read before the sale, because afterwards the tile has no tower for Standing to read.
    const int refund = Standing().SellPrice;
    ASSERT_GT(refund, 0);
    // The tile forgets the tower when it is sold, so the pointer is kept here to look at the
    // pooled object afterwards.
    TowerController* sold = Tile(0).Tower();
    TapHud("TowerMenu/Wrapper/Panel/Header/Sell");
    EXPECT_EQ(battle->Money(), 50 + refund);
    EXPECT_EQ(Tile(0).Tower(), nullptr);
    EXPECT_FALSE(sold->GetGameObject().ActiveSelf()) << "the sold tower goes back to its pool";
    EXPECT_TRUE(Tile(0).IsIcoShown());
    EXPECT_EQ(Menu().TileTower(), &Tile(0));
    EXPECT_EQ(ButtonIds(), std::vector<std::string>{"Gun"});
    EXPECT_FALSE(Shown("TowerMenu/Wrapper/Panel/Header/Sell"));
}

TEST_F(TowerMenuChainTest, DowngradingRefundsAndPutsBackThePreviousTower) {
    StartChain(200);
    PressButton(0);
    PressButton(0);
    // The refund belongs to Gun2, and Standing describes Gun once the downgrade is done. 200 - 50
    // - 80 leaves 70 before it is paid.
    const int refund = Standing().DowngradePrice;
    ASSERT_GT(refund, 0);
    TapHud("TowerMenu/Wrapper/Panel/Header/Downgrade");
    EXPECT_EQ(battle->Money(), 70 + refund);
    ASSERT_NE(Tile(0).Tower(), nullptr);
    EXPECT_EQ(Standing().Id, "Gun");
    EXPECT_EQ(ButtonIds(), std::vector<std::string>{"Gun2"});
    EXPECT_FALSE(Shown("TowerMenu/Wrapper/Panel/Header/Downgrade"));
}

} // namespace

// Closing the menu moves the tutorial on only from a step its list names, and only once: forty closes from
// the step after leave the player there.
TEST_F(TowerMenuTest, ClosingTheMenuAdvancesTheTutorialOnlyFromItsStep) {
    AddGroups();
    Unlock(Tower("MachineGun"));
    OpenOnFirstTile();
    TutorialManager::Settings settings;
    // One step is listed, so a close made at any other step must leave the tutorial where it is.
    settings.HideTowerMenuSteps = {TutorialStep::BuildTower_0};
    tutorial->Configure(settings);
    // The step is saved before the tutorial is asked to start, so the closes below begin from it.
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::BuildTower_0));
    tutorial->TryLevelTutorial();
    // The first close moves the tutorial to the next step and the other 39 must not move it again.
    // The taps alternate between the two tiles.
    for (int i = 0; i < 40; ++i) {
        TapTile(Tile(i % 2));
        TapHud("TowerMenu/Wrapper/Panel/Header/Close");
        ASSERT_FALSE(MenuOpen());
    }
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::ShowStartWave_0);
}
