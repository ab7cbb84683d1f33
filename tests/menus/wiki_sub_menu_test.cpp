// The encyclopedia tab on the real game: locked panels for the kinds not met, the met kinds from the latest
// to the first, the list opening on the first met, and the enemies page taking over when no tip is allowed.
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "menus/stat_container.h"
#include "menus/stats_panel.h"
#include "menus/toggle_switch.h"
#include "menus/wiki/sub_wiki_controller.h"
#include "menus/wiki/unit_info_button.h"
#include "menus/wiki/wiki_sub_menu.h"
#include "scenes/game_runtime.h"
#include "tests/support/lab_tab_fixture.h"
#include "tests/support/shipped_content.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/snapping_scroll_list.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the encyclopedia in the real game with the shipped content and checks which panels, pages
// and texts it shows. Enemy kinds are looked up by id, and an unknown id throws, so a renamed kind
// stops the test at once. The kinds already met are written to the save as hash codes in the order
// of meeting, the game is then built on that save, and the tab is opened last. Tests go on to read
// the page by object paths, which ties them to the layout of the tab.
const EnemyKind& Kind(const std::string& id) {
    for (const EnemyKind& kind : ShippedContent().Enemies.Enemies) {
        if (kind.Parameters.Id == id) {
            return kind;
        }
    }
    throw std::logic_error("no enemy kind " + id);
}

// Keeps the running game and the opened tab together. Each test builds its own game, because the
// save and the content have to be prepared before the tab opens.
class WikiSubMenuTest : public testing::Test {
protected:
    // Hands the save step to the fixture, so that the list of met kinds belongs to the game's
    // starting state. The optional adjust step receives the running game, for changes the tab has
    // to show, such as the language.
    void Start(const std::vector<int>& found, const std::function<void(GameRuntime&)>& adjust = {}) {
        game = std::make_unique<LabTabFixture>([&] { Saver::Save(Saver::ENEMIES_FOUND, found); });
        tab = game->Open(LabPreviewTab::WikiEnemies, adjust);
    }
    SubWikiController& Enemies() const {
        return *tab.Page->GetTransform()
                    .Find("EnemiesPage")
                    ->GetGameObject()
                    .GetComponent<SubWikiController>();
    }
    // Each panel's kind id, "" for a locked one, in panel order.
    std::vector<std::string> Panels() const {
        std::vector<std::string> ids;
        for (const UnitInfoButton* info : Enemies().UnitInfos()) {
            // A locked panel has no enemy, so the null pointer is turned into an empty id and the
            // whole row can be compared as one list of strings.
            ids.push_back(info->Enemy() ? info->Enemy()->Parameters.Id : "");
        }
        return ids;
    }

    std::unique_ptr<LabTabFixture> game;
    LabTabPreview tab;
};

TEST_F(WikiSubMenuTest, ANewPlayerSeesOneLockedPanelPerEnemyKind) {
    Start({});
    const std::vector<std::string> panels = Panels();
    // One empty id for each shipped kind, so adding a kind to the content needs no change here.
    EXPECT_EQ(panels, std::vector<std::string>(ShippedContent().Enemies.Enemies.size(), ""));
    const UnitInfoButton& first = *Enemies().UnitInfos().front();
    EXPECT_FALSE(first.GetTransform().Find("Content")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(first.GetTransform().Find("Locked")->GetGameObject().ActiveSelf());
    EXPECT_EQ(first.GetTransform().Find("Locked/Text")->GetGameObject().GetComponent<Text>()->GetText(),
              "Not met yet");
}

TEST_F(WikiSubMenuTest, KindsMetAThenBShowLockedPanelsThenBThenAAndOpenOnA) {
    const EnemyKind& a = Kind("trooper");
    const EnemyKind& b = Kind("runner");
    // The order of this list is the order of meeting: the trooper first, then the runner.
    Start({a.Parameters.HashCode, b.Parameters.HashCode});
    // Locked panels come first, then the met kinds with the latest in front. With 10 kinds that is
    // 8 locked panels, the runner at index 8 and the trooper at index 9, where the list opens.
    std::vector<std::string> expected(ShippedContent().Enemies.Enemies.size() - 2, "");
    expected.push_back("runner");
    expected.push_back("trooper");
    EXPECT_EQ(Panels(), expected);
    EXPECT_EQ(Enemies().Scroll().CurrentIndex(), static_cast<int>(expected.size()) - 1);

    const UnitInfoButton& trooper = *Enemies().UnitInfos().back();
    EXPECT_TRUE(trooper.GetTransform().Find("Content")->GetGameObject().ActiveSelf());
    EXPECT_EQ(trooper.GetTransform().Find("Content/Name")->GetGameObject().GetComponent<Text>()->GetText(),
              "Trooper");
    std::vector<StatContainer::StatType> shown;
    const StatsPanel& stats =
        *trooper.GetTransform().Find("Content/Stats")->GetGameObject().GetComponent<StatsPanel>();
    for (const StatContainer* stat : stats.Containers()) {
        // A stats panel may keep hidden containers, so only the active ones count as shown.
        if (stat->GetGameObject().ActiveSelf()) {
            shown.push_back(stat->Type());
        }
    }
    std::vector<StatContainer::StatType> wanted;
    // The expected types come from the same parameters through GetStats, so the test checks that
    // the panel shows all of them in that order, without a list of its own.
    for (const auto& [type, value] : EnemyController::GetStats(a.Parameters)) {
        wanted.push_back(type);
    }
    EXPECT_EQ(shown, wanted);

    // A tap on a panel off the centre brings it there.
    game->Tap(Enemies().UnitInfos()[expected.size() - 2]->GetGameObject());
    // The list needs time to move to the tapped panel; the index is read after 90 frames. The
    // runner's panel is the left neighbour of the one it opened on.
    game->RunFrames(90);
    EXPECT_EQ(Enemies().Scroll().CurrentIndex(), static_cast<int>(expected.size()) - 2);
}

TEST_F(WikiSubMenuTest, WithNoAllowedTipTheTabOpensOnTheEnemiesAndTheTipsSwitchIsInactive) {
    game = std::make_unique<LabTabFixture>();
    tab = game->Open(LabPreviewTab::Wiki, [](GameRuntime& runtime) {
        // The rules are taken by reference, so the change lands in the running game's content. A
        // minimum level of 99 puts each tip out of the player's reach.
        for (TipRule& rule : runtime.Content().TipsCatalogue) {
            rule.MinLevel = 99;
        }
    });
    EXPECT_TRUE(tab.Wiki->ToggleEnemies().IsOn());
    EXPECT_FALSE(tab.Wiki->ToggleTip().IsActive());
    EXPECT_TRUE(tab.Page->GetTransform().Find("EnemiesPage")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tab.Page->GetTransform().Find("TipsPage")->GetGameObject().ActiveSelf());

    // The switch is still there to be tapped but not usable, so the enemies page has to remain
    // chosen.
    game->Tap(tab.Wiki->ToggleTip().GetGameObject());
    EXPECT_TRUE(tab.Wiki->ToggleEnemies().IsOn()) << "the inactive tips switch does not switch pages";
}

TEST_F(WikiSubMenuTest, WithTipsTheTabOpensOnTheFirstTip) {
    game = std::make_unique<LabTabFixture>();
    // Neither the save nor the rules are changed here, so the tips are the page shown first.
    tab = game->Open(LabPreviewTab::Wiki);
    EXPECT_TRUE(tab.Wiki->ToggleTip().IsOn());
    EXPECT_TRUE(tab.Page->GetTransform().Find("TipsPage")->GetGameObject().ActiveSelf());
    EXPECT_EQ(
        tab.Page->GetTransform().Find("TipsPage/Panel/Text")->GetGameObject().GetComponent<Text>()->GetText(),
        ShippedContent().TipsCatalogue.front().Text);
}

// In German every text of the tab is German: the switches, the locked panels, a met kind's name and its
// statistics' titles.
TEST_F(WikiSubMenuTest, InGermanThePanelsAndSwitchesSpeakGerman) {
    const EnemyKind& trooper = Kind("trooper");
    // A failed ASSERT_TRUE in here leaves only the lambda, not the test; the text checks below
    // would then fail as well.
    Start({trooper.Parameters.HashCode},
          [](GameRuntime& runtime) { ASSERT_TRUE(runtime.Localization().SetCurrentLanguage("de")); });
    const auto text = [this](const std::string& path) {
        return tab.Page->GetTransform().Find(path)->GetGameObject().GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text("Title"), "Lexikon");
    EXPECT_EQ(text("Switches/Tips/Label"), "Tipps");
    EXPECT_EQ(text("Switches/Enemies/Label"), "Gegner");
    // With one kind met, the first panel is a locked one and the last is the trooper's, so both
    // sorts of text can be read from the two ends.
    const UnitInfoButton& locked = *Enemies().UnitInfos().front();
    EXPECT_EQ(locked.GetTransform().Find("Locked/Text")->GetGameObject().GetComponent<Text>()->GetText(),
              "Noch nicht getroffen");
    const UnitInfoButton& met = *Enemies().UnitInfos().back();
    EXPECT_EQ(met.GetTransform().Find("Content/Name")->GetGameObject().GetComponent<Text>()->GetText(),
              "Soldat");
    std::vector<std::string> titles;
    for (const StatContainer* stat :
         met.GetTransform().Find("Content/Stats")->GetGameObject().GetComponent<StatsPanel>()->Containers()) {
        // Speed alone is picked out by type, wherever it stands in the panel. The comparison with
        // a one-element list also checks that it occurs exactly once.
        if (stat->Type() == StatContainer::StatType::EnemySpeed) {
            titles.push_back(
                stat->GetTransform().Find("Title")->GetGameObject().GetComponent<Text>()->GetText());
        }
    }
    EXPECT_EQ(titles, std::vector<std::string>{"Tempo"});
}

} // namespace
