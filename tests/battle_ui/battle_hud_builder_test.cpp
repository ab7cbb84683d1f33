// The HUD layout on the screens the game ships for: every element inside the safe area, none on top of
// another, and the sizes following the screen height.
#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/interface_panel.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/ui/rect_transform.h"

#include "tests/support/screen_rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds the HUD at several screen sizes and safe areas and checks the screen rectangles that come
// out. For each case the test sets the screen, builds under an inactive parent and collects one
// rectangle per path in Elements; it then compares each with the safe area and with the others.
// Last it measures the menu button and the next-wave icons against sizes scaled from the theme. A
// separate test checks that an active parent or an unusable theme is refused with nothing added.
struct LayoutCase {
    const char* name;
    int width;
    int height;
    Rect safeArea;
};

// GoogleTest prints a parameter through this operator, so a failure names the screen instead of
// dumping bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

// Paths run from the HUD root, and rects is filled in this order, so index i means the same
// element in both. WaveForce/Label is listed beside its own parent, so the label has to lie
// outside the parent's rectangle.
const std::vector<std::string> Elements{"SafeArea/Info/Lives",
                                        "SafeArea/Info/Money",
                                        "SafeArea/Info/Wave",
                                        "SafeArea/MenuButtons/Menu",
                                        "SafeArea/MenuButtons/BonusMenu",
                                        "SafeArea/NextWave",
                                        "Bottom/SpeedControls/StartWave",
                                        "Bottom/SpeedControls/Play",
                                        "Bottom/SpeedControls/Acs",
                                        "Bottom/WaveForce",
                                        "Bottom/WaveForce/Label",
                                        "Bottom/Abilities/DamageX2",
                                        "Bottom/Abilities/SpeedX2",
                                        "SafeArea/AbilityTitles"};

// The start button and the speed toggles share their place: they are never shown together.
bool SharePlace(const std::string& a, const std::string& b) {
    const auto isStart = [](const std::string& path) { return path.ends_with("StartWave"); };
    const auto isToggle = [](const std::string& path) {
        return path.ends_with("Play") || path.ends_with("Acs");
    };
    // Both orders are accepted, so the result does not depend on the order of Elements. Play
    // against Acs is not excused: the two toggles must not overlap.
    return (isStart(a) && isToggle(b)) || (isStart(b) && isToggle(a));
}

class BattleHudLayoutTest : public testing::TestWithParam<LayoutCase> {
protected:
    // Screen is global and outlives the test, so its size is put back for whatever runs next.
    ~BattleHudLayoutTest() override { Screen::SetSize(1280, 720); }
    Engine engine;
};

TEST_P(BattleHudLayoutTest, EveryElementFitsTheSafeAreaWithoutCoveringAnother) {
    const LayoutCase& screen = GetParam();
    Screen::SetSize(screen.width, screen.height);
    Screen::SetSafeArea(screen.safeArea);
    // The parent has to be inactive, as BuildBattleHud throws on an active one.
    GameObject& parent = engine.ProjectScene().CreateGameObject("Battle", nullptr, false);
    const BattleHudTheme theme;
    InterfacePanel& hud = BuildBattleHud(parent, theme);

    std::vector<Rect> rects;
    for (const std::string& path : Elements) {
        Transform* element = hud.GetTransform().Find(path);
        ASSERT_NE(element, nullptr) << path;
        rects.push_back(element->GetGameObject().GetComponent<RectTransform>()->ScreenRect());
        EXPECT_TRUE(Inside(rects.back(), screen.safeArea))
            << path << " at " << rects.back().x << "," << rects.back().y << " size " << rects.back().width
            << "x" << rects.back().height;
    }
    for (std::size_t i = 0; i < Elements.size(); ++i) {
        for (std::size_t j = i + 1; j < Elements.size(); ++j) {
            if (!SharePlace(Elements[i], Elements[j])) {
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << Elements[i] << " covers " << Elements[j];
            }
        }
    }
    const Rect menu = hud.GetTransform()
                          .Find("SafeArea/MenuButtons/Menu")
                          ->GetGameObject()
                          .GetComponent<RectTransform>()
                          ->ScreenRect();
    // Buttons keep their share of the screen height, or on a screen narrower than the layout its share of
    // the minimum width.
    const float share = std::min(static_cast<float>(screen.height) / theme.ReferenceResolution.y,
                                 static_cast<float>(screen.width) / theme.MinLayoutWidth);
    EXPECT_NEAR(menu.height, theme.ButtonSize * share, 0.5f);
    // The next wave's icons sit in the top bar beside the menu buttons, not hanging down over the field.
    const Rect nextWave = hud.GetTransform()
                              .Find("SafeArea/NextWave")
                              ->GetGameObject()
                              .GetComponent<RectTransform>()
                              ->ScreenRect();
    // y is the lower edge and grows upwards, so y + height is the top, and one icon less is the
    // bottom of the first row. With y 900, height 150 and a scaled icon of 60 that gives 990.
    const float firstRowBottom = nextWave.y + nextWave.height - theme.NextIconSize * share;
    EXPECT_GE(firstRowBottom, menu.y - 0.5f) << "the first row of icons reaches below the top bar";
}

// Safe areas are x, y, width, height. The notched screen loses 96 on both sides, since 96 + 2148 =
// 2244 of 2340; Retina4by3 loses 40 at the bottom only, since 40 + 1496 = 1536. The names become
// test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, BattleHudLayoutTest,
    testing::Values(LayoutCase{"Wide16by9", 1920, 1080, {0.0f, 0.0f, 1920.0f, 1080.0f}},
                    LayoutCase{"Small16by9", 1280, 720, {0.0f, 0.0f, 1280.0f, 720.0f}},
                    LayoutCase{"Notched19p5by9", 2340, 1080, {96.0f, 0.0f, 2148.0f, 1080.0f}},
                    LayoutCase{"Tablet4by3", 1440, 1080, {0.0f, 0.0f, 1440.0f, 1080.0f}},
                    LayoutCase{"Retina4by3", 2048, 1536, {0.0f, 40.0f, 2048.0f, 1496.0f}},
                    LayoutCase{"Ultrawide21by9", 2520, 1080, {0.0f, 0.0f, 2520.0f, 1080.0f}},
                    LayoutCase{"PortraitWindow", 720, 1280, {0.0f, 0.0f, 720.0f, 1280.0f}},
                    LayoutCase{"PortraitPhone", 1080, 2340, {0.0f, 96.0f, 1080.0f, 2148.0f}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(BattleHudBuilder, RefusesAnAwakeParentAndABrokenTheme) {
    Engine engine;
    GameObject& awake = engine.ProjectScene().CreateGameObject("Awake");
    EXPECT_THROW(BuildBattleHud(awake), std::invalid_argument);
    // A refusal must leave the parent as it was, without a half-built HUD under it.
    EXPECT_EQ(awake.GetTransform().ChildCount(), 0);

    GameObject& asleep = engine.ProjectScene().CreateGameObject("Asleep", nullptr, false);
    BattleHudTheme noColumns;
    noColumns.NextWaveColumns = 0;
    EXPECT_THROW(BuildBattleHud(asleep, noColumns), std::invalid_argument);
    BattleHudTheme flatButtons;
    flatButtons.ButtonSize = 0.0f;
    EXPECT_THROW(BuildBattleHud(asleep, flatButtons), std::invalid_argument);
    EXPECT_EQ(asleep.GetTransform().ChildCount(), 0);
}

} // namespace
