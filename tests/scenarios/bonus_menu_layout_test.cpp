// The bonus menu's layout on the screens the game ships for, opened from the battle screen with the whole lab
// (all six rows): the panel, its cards and every button on them inside the safe area, no card over another
// and no button over another.
#include "tests/scenarios/ability_battle.h"
#include "tests/support/screen_rects.h"

#include "abilities/bonus_menu.h"
#include "abilities/bonus_menu_item.h"
#include "menus/popup_manager.h"

#include "platform/di/project_context.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the bonus menu's geometry once per screen shape. The fixture is parameterised with a size
// and a safe area; the test sets both before it builds the battle, taps the menu open, then
// compares screen rectangles for containment and overlap. The screen is process-wide state shared
// with other tests, so the fixture's destructor puts it back.
struct Screenful {
    const char* Name;
    int Width;
    int Height;
    Rect SafeArea;
};

class BonusMenuLayoutTest : public testing::TestWithParam<Screenful> {
protected:
    // Resetting in the destructor also covers a test that an ASSERT ended early, so a later test
    // does not inherit a phone's inset.
    ~BonusMenuLayoutTest() override {
        Screen::SetSize(1280, 720);
        Screen::SetSafeArea({0, 0, 1280, 720});
    }
};

// The path is relative to root, so it serves both the whole menu and a single card. A missing
// child fails the test by name and yields an empty rect, which lets the remaining checks run
// instead of dereferencing null.
Rect RectOf(const Transform& root, const std::string& path) {
    const Transform* found = root.Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->GetGameObject().GetComponent<RectTransform>()->ScreenRect() : Rect{};
}

TEST_P(BonusMenuLayoutTest, CardsAndButtonsFitTheSafeAreaWithoutCoveringEachOther) {
    const Screenful& screen = GetParam();
    Screen::SetSize(screen.Width, screen.Height);
    Screen::SetSafeArea(screen.SafeArea);
    AbilityBattle battle("level_03", {"all"});
    battle.Driver().Tap(battle.Hud("SafeArea/MenuButtons/BonusMenu"));
    battle.Engine().RunFrames(30);
    const auto* menu = dynamic_cast<BonusMenu*>(
        ProjectContext::EnsureStarted().Resolve<PopupManager>().LastPopup(PopupKind::BonusMenu));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Items().size(), 6u);
    // Rects are read outside the normal frame flow, so the layout is brought up to date first.
    Canvas::ForceUpdateCanvases();
    const Transform& root = menu->GetTransform();
    const Rect content = RectOf(root, "SafeArea/Content");
    EXPECT_TRUE(Inside(content, screen.SafeArea));
    std::vector<Rect> cards;
    // Close goes into the same list as the card buttons, so it is also tested against them: 1 + 6
    // * 2 = 13 buttons in all.
    std::vector<Rect> buttons{RectOf(root, "SafeArea/Content/Close")};
    for (const BonusMenuItem* item : menu->Items()) {
        const Transform& card = item->GetTransform();
        cards.push_back(card.GetGameObject().GetComponent<RectTransform>()->ScreenRect());
        EXPECT_TRUE(Inside(cards.back(), content)) << item->Description();
        for (const char* part : {"Buy", "Ad", "Description", "Ico"}) {
            EXPECT_TRUE(Inside(RectOf(card, part), cards.back())) << item->Description() << " " << part;
        }
        // Both parts can lie inside the card and still cover each other, so this pair gets its own
        // check.
        EXPECT_FALSE(Overlap(RectOf(card, "Description"), RectOf(card, "Buy"))) << item->Description();
        buttons.push_back(RectOf(card, "Buy"));
        buttons.push_back(RectOf(card, "Ad"));
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a card with itself: 15 pairs
        // for six cards.
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            EXPECT_FALSE(Overlap(cards[i], cards[j])) << "card " << i << " covers " << j;
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(Inside(buttons[i], screen.SafeArea)) << "button " << i;
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(buttons[i], buttons[j])) << "button " << i << " covers " << j;
        }
    }
}

// The phone alone has a safe area narrower than its screen: 90 + 2160 leaves 90 of the 2340 free
// on the right as well.
INSTANTIATE_TEST_SUITE_P(Screens, BonusMenuLayoutTest,
                         testing::Values(Screenful{"Wide16x9", 1920, 1080, {0, 0, 1920, 1080}},
                                         Screenful{"Phone19p5x9", 2340, 1080, {90, 0, 2160, 1080}},
                                         Screenful{"Tablet4x3", 1440, 1080, {0, 0, 1440, 1080}},
                                         Screenful{"Ultrawide21x9", 2520, 1080, {0, 0, 2520, 1080}}),
                         [](const testing::TestParamInfo<Screenful>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which is why the phone's ratio is written with a p.
                             return std::string(info.param.Name);
                         });

} // namespace
