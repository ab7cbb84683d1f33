// The lab and encyclopedia tabs fit every screen shape the game supports, from 4:3 to 21:9: the top row's
// title, toggles and switches, the buy button with its tip, and the tips panel stay inside the page and clear
// of one another.
#include "tests/support/lab_tab_fixture.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScreenSize {
    const char* Name;
    int Width;
    int Height;
};

class LabLayoutTest : public testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override { Screen::SetSize(GetParam().Width, GetParam().Height); }
    void TearDown() override { Screen::SetSize(1280, 720); }

    static Rect ScreenRectOf(const GameObject& page, const std::string& path) {
        const Transform* found = page.GetTransform().Find(path);
        if (!found) {
            throw std::logic_error("no " + path + " on the page");
        }
        return RectTransform::Require(const_cast<GameObject&>(found->GetGameObject())).ScreenRect();
    }

    // Each named element lies inside the page, and no two of them overlap.
    static void ExpectApartInside(const GameObject& page, const std::vector<std::string>& paths) {
        const Rect area = RectTransform::Require(const_cast<GameObject&>(page)).ScreenRect();
        const float slack = 0.5f;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const Rect rect = ScreenRectOf(page, paths[i]);
            EXPECT_GE(rect.x, area.x - slack) << paths[i];
            EXPECT_GE(rect.y, area.y - slack) << paths[i];
            EXPECT_LE(rect.x + rect.width, area.x + area.width + slack) << paths[i];
            EXPECT_LE(rect.y + rect.height, area.y + area.height + slack) << paths[i];
            for (std::size_t j = i + 1; j < paths.size(); ++j) {
                EXPECT_FALSE(rect.Overlaps(ScreenRectOf(page, paths[j]))) << paths[i] << " and " << paths[j];
            }
        }
    }
};

TEST_P(LabLayoutTest, TheLabsRowsFitThePage) {
    LabTabFixture game;
    const LabTabPreview tab = game.Open(LabPreviewTab::Lab);
    // The tip is shown for a closed card; its place is the same whenever it shows.
    tab.Page->GetTransform().Find("Tip")->GetGameObject().SetActive(true);
    game.RunFrames(1);
    ExpectApartInside(*tab.Page, {"Title", "Groups", "Buy", "Tip"});
    // Every group toggle stands inside the row.
    const Rect row = ScreenRectOf(*tab.Page, "Groups");
    for (Transform* toggle : tab.Page->GetTransform().Find("Groups")->Children()) {
        const Rect rect = RectTransform::Require(toggle->GetGameObject()).ScreenRect();
        EXPECT_GE(rect.x, row.x - 0.5f);
        EXPECT_LE(rect.x + rect.width, row.x + row.width + 0.5f);
    }
}

TEST_P(LabLayoutTest, TheEncyclopediasRowsFitThePage) {
    LabTabFixture game;
    const LabTabPreview tab = game.Open(LabPreviewTab::Wiki);
    ExpectApartInside(*tab.Page, {"Title", "Switches/Tips", "Switches/Enemies", "TipsPage/Panel"});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LabLayoutTest,
    testing::Values(ScreenSize{"FourByThree", 1024, 768}, ScreenSize{"SixteenByNine", 1280, 720},
                    ScreenSize{"Phone", 2340, 1080}, ScreenSize{"UltraWide", 2560, 1080}),
    [](const testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.Name); });

} // namespace
