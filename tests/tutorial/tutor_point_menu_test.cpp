// The tutorial's pointer in the main menu: the level list's play button and the lab's buy button carry their
// activators, the pointer lands on them, and it goes with its control when the menu is left.
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/levels/battle_sub_menu.h"
#include "menus/levels/play_button.h"
#include "menus/main_menu/main_menu_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/main_menu_fixture.h"
#include "tutorial/tutor_point.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/project_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/scene.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace {

class TutorPointMenuTest : public MainMenuFixture {
protected:
    static TutorialManager& Tutorial() { return ProjectContext::EnsureStarted().Resolve<TutorialManager>(); }

    // The pointer on screen sits over the control's centre and points at the control's own object.
    void ExpectPointerOver(const GameObject& control) {
        GetEngine().Step();
        const TutorPoint* point = Tutorial().CurrentTutorPoint();
        ASSERT_NE(point, nullptr);
        ASSERT_NE(point->Activator(), nullptr);
        EXPECT_EQ(&point->Activator()->GetGameObject(), &control);
        const Vector2 centre = control.GetComponent<RectTransform>()->ScreenRect().Center();
        const Vector2 at = point->GetComponent<RectTransform>()->ScreenRect().Center();
        EXPECT_NEAR(at.x, centre.x, 1.0f);
        EXPECT_NEAR(at.y, centre.y, 1.0f);
    }
};

TEST_F(TutorPointMenuTest, ThePlayButtonGetsThePointerWhichGoesWithTheMenuWhenItStartsTheLevel) {
    BootReturningPlayer();
    PlayButton& play = Menu().BattleSubMenu()->PlayButton();
    play.ShowTutorPoint();
    ExpectPointerOver(play.GetGameObject());
    const ObjectRef<TutorPoint> point(Tutorial().CurrentTutorPoint());

    // The pointed control still reacts.
    Tap(MenuPart("SafeArea/Pages/LevelsPage/Play"));
    ASSERT_TRUE(GetEngine().RunUntil(
        [&] { return GetEngine().ActiveScene()->Name() != SceneNames::MainMenu && !point; }, 60 * 20));
    EXPECT_EQ(Tutorial().CurrentTutorPoint(), nullptr);
}

TEST_F(TutorPointMenuTest, TheLabsBuyButtonGetsThePointer) {
    BootReturningPlayer();
    Tap(MenuPart("SafeArea/TabBar/LabTab"));
    GetEngine().RunFrames(60);
    LabBuyButton& buy = Menu().LabMenu()->BuyButton();
    buy.ShowTutorPoint();
    ExpectPointerOver(buy.GetGameObject());
}

} // namespace
