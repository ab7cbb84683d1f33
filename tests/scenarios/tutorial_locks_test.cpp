// While the tutorial points at one control, everything else a player may press is held: every HUD button
// and switch, the other build tiles, the tower menu's other buttons and its close layer, a drag of the
// camera, and the main menu's other tabs. Nothing moves the tutorial on, nothing opens, the battle keeps its
// speed, and the pointed control still works afterwards.
#include "autoplay/input_driver.h"
#include "battle_ui/camera_controller.h"
#include "battle_ui/interface_panel.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup_manager.h"
#include "scenes/scene_names.h"
#include "tests/support/tutorial_session.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "towers/tiles_tower_container.h"
#include "tutorial/tutor_point.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const char* const HudControls[] = {
    "SafeArea/MenuButtons/Menu", "SafeArea/MenuButtons/BonusMenu", "Bottom/SpeedControls/StartWave",
    "Bottom/SpeedControls/Play", "Bottom/SpeedControls/Acs",       "Bottom/WaveForce/Button",
    "Bottom/Abilities/DamageX2", "Bottom/Abilities/SpeedX2",       "TowerMenu/Wrapper/Panel/Header/Close"};

class TutorialLocks : public testing::Test {
protected:
    const Container& Scene() const { return *SceneContext::ForScene(*game.GetEngine().ActiveScene()); }
    PopupManager& Popups() const { return ProjectContext::EnsureStarted().Resolve<PopupManager>(); }
    static Vector2 ScreenOf(const TileTower& tile) {
        return FieldWorldToScreen(tile.Transform().Position().XY());
    }
    bool OnScreen(Vector2 point) const {
        return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(Screen::Width()) &&
               point.y < static_cast<float>(Screen::Height());
    }
    // Whether a tap there lands on the control the tutorial points at.
    static bool OnPointed(Vector2 point) {
        const TutorPoint* pointer = TutorialSession::Tutorial().CurrentTutorPoint();
        const TutorPointActivator* activator = pointer ? pointer->Activator() : nullptr;
        const auto* rect = activator ? activator->GetGameObject().GetComponent<RectTransform>() : nullptr;
        return rect && rect->ScreenRect().Contains(point);
    }
    void Tap(Vector2 point) const {
        InputDriver(game.GetEngine()).Tap(point);
        game.GetEngine().RunFrames(5);
    }

    // Presses everything in the battle but the pointed control, checking after each press that the step,
    // the pointer, the popups and the battle's speed are as they were.
    void TapEverythingButThePointer() {
        const TutorialStep step = game.Step();
        const std::optional<Vector2> pointer = TutorialSession::Pointer();
        ASSERT_TRUE(pointer) << "no pointer at " << TutorialStepName(step);
        const float timeScale = Time::TimeScale();
        const std::size_t popups = Popups().ActivePopups().size();
        const auto unchanged = [&](const std::string& what) {
            EXPECT_EQ(game.Step(), step) << what << " moved the tutorial on";
            EXPECT_TRUE(TutorialSession::Pointer().has_value()) << what << " took the pointer away";
            EXPECT_EQ(Popups().ActivePopups().size(), popups) << what << " opened a popup";
            EXPECT_EQ(Time::TimeScale(), timeScale) << what << " changed the battle's speed";
        };
        Transform& hud = Scene().Resolve<InterfacePanel>().GetTransform();
        for (const char* path : HudControls) {
            Transform* control = hud.Find(path);
            ASSERT_NE(control, nullptr) << path;
            // A hidden control is not there to press; a tap where it would be lands on what is.
            if (!control->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            const Vector2 point = InputDriver::ScreenCenter(control->GetGameObject());
            if (OnPointed(point)) {
                continue;
            }
            Tap(point);
            unchanged(path);
        }
        for (const TileTower* tile : Scene().Resolve<TilesTowerContainer>().Tiles()) {
            const Vector2 point = ScreenOf(*tile);
            if (!OnScreen(point) || Vector2::Distance(point, *pointer) < 40.0f) {
                continue;
            }
            Tap(point);
            unchanged("a tap on " + tile->GetGameObject().Name());
        }
        const Transform& camera = Scene().Resolve<CameraController>().GetTransform();
        const Vector3 cameraAt = camera.Position();
        const Vector2 middle{static_cast<float>(Screen::Width()) * 0.5f,
                             static_cast<float>(Screen::Height()) * 0.3f};
        InputDriver(game.GetEngine()).Drag(middle, middle + Vector2{-300.0f, 150.0f}, 20);
        unchanged("a drag of the field");
        EXPECT_EQ(camera.Position(), cameraAt) << "the camera moved";
    }

    TempDir data;
    TutorialSession game{data};
};

TEST_F(TutorialLocks, OnlyThePointedControlReacts) {
    game.Start();
    // The first tile to build on, the machine gun's button, the menu's close button, the start button.
    for (const TutorialStep step : {TutorialStep::ShowBuildTile_0, TutorialStep::ShowTowerMenu_0,
                                    TutorialStep::BuildTower_0, TutorialStep::ShowStartWave_0}) {
        game.PlayUntil(step);
        game.GetEngine().RunFrames(10);
        SCOPED_TRACE(TutorialStepName(step));
        TapEverythingButThePointer();
    }
    // Still pressable afterwards: the walk goes on to the main menu.
    game.PlayUntil(TutorialStep::ShowMainMenu_0);
    ASSERT_EQ(game.SceneName(), SceneNames::MainMenu);
    game.GetEngine().RunFrames(30);
    const MainMenuManager& menu = Scene().Resolve<MainMenuManager>();
    Transform* levelsPage = menu.GetTransform().Find("SafeArea/Pages/LevelsPage");
    ASSERT_NE(levelsPage, nullptr);
    for (const char* tab : {"LevelsTab", "WikiTab", "SettingsTab", "DailyBonusTab"}) {
        Transform* toggle = menu.GetTransform().Find(std::string("SafeArea/TabBar/") + tab);
        ASSERT_NE(toggle, nullptr) << tab;
        Tap(InputDriver::ScreenCenter(toggle->GetGameObject()));
        EXPECT_EQ(game.Step(), TutorialStep::ShowMainMenu_0) << tab;
        EXPECT_TRUE(levelsPage->GetGameObject().ActiveSelf()) << tab << " changed the page";
    }
    game.PlayUntil(TutorialStep::ShowUpdateButton_0);
}

} // namespace
