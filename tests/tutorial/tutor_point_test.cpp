// The tutorial's pointer in the real first battle: it lands over the control it points at (an interface
// button or a build tile of the field), follows the step changes, pulses while the battle is paused, and
// while it is shown only its own control reacts.
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_menu.h"
#include "tests/support/tutor_fixture.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "tutorial/tutor_point.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace {

class TutorPointTest : public TutorFixture {
protected:
    TutorPoint& Shown() {
        TutorPoint* point = Tutorial().CurrentTutorPoint();
        if (!point) {
            throw std::runtime_error("no pointer is shown");
        }
        return *point;
    }
    static Vector2 Centre(const TutorPoint& point) {
        return point.GetComponent<RectTransform>()->ScreenRect().Center();
    }
    TowerMenu& Menu() const {
        return ScenePart("Interface/BattleHud").GetComponent<InterfacePanel>()->TowerMenu();
    }
};

TEST_F(TutorPointTest, ItLandsOverAnInterfaceControlAndOverABuildTileAtTheEndOfItsFirstFrame) {
    GameObject& button = ScenePart("Interface/BattleHud/SafeArea/MenuButtons/Menu");
    AddActivator(button).Show();
    EXPECT_FALSE(Shown().IsPlaced());
    GetEngine().Step();
    ASSERT_TRUE(Shown().IsPlaced());
    const Vector2 buttonCentre = button.GetComponent<RectTransform>()->ScreenRect().Center();
    EXPECT_NEAR(Centre(Shown()).x, buttonCentre.x, 1.0f);
    EXPECT_NEAR(Centre(Shown()).y, buttonCentre.y, 1.0f);

    // A tile is an object of the field: the pointer goes where the camera shows it.
    TileTower& tile = *Tiles().front();
    AddActivator(tile.GetGameObject()).Show();
    GetEngine().Step();
    const Vector2 tileCentre = FieldWorldToScreen(tile.Transform().Position().XY());
    EXPECT_NEAR(Centre(Shown()).x, tileCentre.x, 1.0f);
    EXPECT_NEAR(Centre(Shown()).y, tileCentre.y, 1.0f);
    EXPECT_EQ(Shown().Activator(), tile.GetComponent<TutorPointActivator>());
}

TEST_F(TutorPointTest, ItComesWithItsStepAndGoesAtTheNextChange) {
    const TutorialStep next = static_cast<TutorialStep>(static_cast<int>(Tutorial().CurrentStep()) + 1);
    TutorPointActivator& activator = AddActivator(Tiles().front()->GetGameObject(), {next});
    EXPECT_EQ(Tutorial().CurrentTutorPoint(), nullptr);
    Tutorial().NextStep();
    ASSERT_NE(Tutorial().CurrentTutorPoint(), nullptr);
    EXPECT_EQ(Shown().Activator(), &activator);
    const ObjectRef<TutorPoint> point(Shown());
    Tutorial().NextStep();
    EXPECT_EQ(Tutorial().CurrentTutorPoint(), nullptr);
    GetEngine().Step();
    EXPECT_FALSE(point);
    // A second pointer takes the place of the first.
    activator.Show();
    const ObjectRef<TutorPoint> first(Shown());
    AddActivator(Tiles().back()->GetGameObject()).Show();
    GetEngine().Step();
    EXPECT_FALSE(first);
    EXPECT_NE(Tutorial().CurrentTutorPoint(), nullptr);
}

TEST_F(TutorPointTest, WhileItIsShownOnlyItsControlReacts) {
    const std::vector<TileTower*> tiles = Tiles();
    ASSERT_GE(tiles.size(), 2u);
    TileTower& pointed = *tiles.front();
    TileTower& other = *tiles.back();
    AddActivator(pointed.GetGameObject()).Show();
    GetEngine().RunFrames(10);

    Tap(other);
    GetEngine().RunFrames(10);
    EXPECT_EQ(Menu().TileTower(), nullptr);
    // The circles take no presses: the tile under them gets it.
    Tap(pointed);
    GetEngine().RunFrames(10);
    EXPECT_EQ(Menu().TileTower(), &pointed);
    // Without a pointer every tile reacts again.
    Tutorial().NextStep();
    Tap(other);
    GetEngine().RunFrames(10);
    EXPECT_EQ(Menu().TileTower(), &other);
}

TEST_F(TutorPointTest, ItsCirclesPulseWhileTheBattleIsPaused) {
    Time::SetTimeScale(0.0f);
    AddActivator(Tiles().front()->GetGameObject()).Show();
    const Transform* circle = Shown().GetTransform().Find("Circle");
    const Transform* big = Shown().GetTransform().Find("CircleBig");
    ASSERT_TRUE(circle && big);
    EXPECT_EQ(circle->LocalScale().x, 0.0f);
    float smallest = 10.0f;
    float largest = 0.0f;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        GetEngine().Step();
        smallest = std::min(smallest, big->LocalScale().x);
        largest = std::max(largest, big->LocalScale().x);
    }
    EXPECT_GT(circle->LocalScale().x, 0.5f);
    // The big ring ripples out again and again.
    EXPECT_GT(largest - smallest, 0.5f);
}

} // namespace
