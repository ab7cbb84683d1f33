// The battle camera through real pointer input: drag threshold, panning that keeps the grabbed point under
// the finger, bounds and zoom limits, and the locks of popups and support areas.
#include "abilities/support_area.h"
#include "battle_ui/camera_bounds_2d.h"
#include "battle_ui/camera_controller.h"
#include "core/event_manager.h"
#include "menus/popup.h"
#include "menus/popup_events.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        Screen::SetSize(1280, 720);
        Input::Install(engine);
        GameObject& object = engine.ProjectScene().CreateGameObject("Camera", nullptr, false);
        camera = &object.AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        bounds = &object.AddComponent<CameraBounds2D>();
        bounds->scaleBound = {40.0f, 20.0f};
        controller = &object.AddComponent<CameraController>();
        controller->SetBounds(*bounds);
        controller->SetZoomLimits(3.0f, 15.0f);
        object.SetActive(true);
        engine.Step();
    }
    void TearDown() override { EventManager::Clear(); }

    Vector3 Position() const { return camera->GetTransform().LocalPosition(); }
    void Feed(const InputEvent& event) {
        Input::Feed(event);
        engine.Step();
    }
    // A one-finger drag from a to b in `steps` moves, then a release.
    void Drag(Vector2 a, Vector2 b, int steps, bool release = true) {
        Feed(InputEvent::PointerDown(a));
        for (int i = 1; i <= steps; ++i) {
            Feed(InputEvent::PointerMove(a + (b - a) * (static_cast<float>(i) / steps)));
        }
        if (release) {
            Feed(InputEvent::PointerUp(b));
        }
    }

    Engine engine;
    Camera* camera = nullptr;
    CameraBounds2D* bounds = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraTest, BoundsClampTheViewAndLimitTheZoomOut) {
    const float aspect = 1280.0f / 720.0f;
    EXPECT_FLOAT_EQ(bounds->MaxSize(), std::min(40.0f / (aspect + aspect), 10.0f));
    camera->GetTransform().SetLocalPosition({100.0f, -100.0f, -10.0f});
    bounds->ClampBounds();
    EXPECT_FLOAT_EQ(Position().x, 20.0f - aspect * 5.0f);
    EXPECT_FLOAT_EQ(Position().y, -10.0f + 5.0f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);

    // A view exactly as tall as the rectangle cannot move up or down.
    camera->SetOrthographicSize(10.0f);
    camera->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    bounds->ClampBounds();
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    EXPECT_FLOAT_EQ(bounds->maxYlimit.x, bounds->maxYlimit.y);
}

TEST_F(CameraTest, ATapBelowTheThresholdNeverMovesTheCamera) {
    Drag({640.0f, 360.0f}, {645.0f, 362.0f}, 3);
    EXPECT_EQ(Position(), Vector3());
    EXPECT_FALSE(controller->IsCameraChangePos());
}

TEST_F(CameraTest, ADragKeepsTheGrabbedPointUnderTheFingerUntilRelease) {
    Drag({640.0f, 360.0f}, {540.0f, 360.0f}, 10, false);
    EXPECT_TRUE(controller->IsCameraChangePos());
    const Vector3 moved = Position();
    EXPECT_GT(moved.x, 0.0f); // the finger went left, so the view went right
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    // The drag starts at the first move past the threshold (50 px, at x = 590); from there the point grabbed
    // stays under the finger, so the view follows the remaining 50 px exactly.
    const float perPixel = 2.0f * camera->OrthographicSize() / 720.0f;
    EXPECT_NEAR(moved.x, 50.0f * perPixel, 1e-4f);
    Feed(InputEvent::PointerUp({540.0f, 360.0f}));
    EXPECT_FALSE(controller->IsCameraChangePos());
}

TEST_F(CameraTest, PopupsAndSupportAreasLockTheCameraUntilTheLastIsGone) {
    // Inactive holders: the controller only keeps track of which popups and areas are open.
    Popup& popup = engine.ProjectScene().CreateGameObject("Popup", nullptr, false).AddComponent<Popup>();
    SupportArea& area =
        engine.ProjectScene().CreateGameObject("Area", nullptr, false).AddComponent<SupportArea>();
    Feed(InputEvent::PointerDown({640.0f, 360.0f}));
    Feed(InputEvent::PointerMove({560.0f, 360.0f})); // past the threshold: the drag is under way
    EventManager::Send(PopupShowEvent(&popup));
    controller->AddActiveSupport(area);
    const Vector3 stopped = Position();
    Feed(InputEvent::PointerMove({500.0f, 360.0f}));
    EXPECT_EQ(Position(), stopped);
    EventManager::Send(PopupCloseEvent(&popup));
    Feed(InputEvent::PointerMove({450.0f, 360.0f}));
    EXPECT_EQ(Position(), stopped) << "the support area still holds it";
    controller->RemoveActiveSupport(area);
    Feed(InputEvent::PointerMove({400.0f, 360.0f}));
    EXPECT_NE(Position(), stopped);
}

TEST_F(CameraTest, PinchZoomsOnBattleTimeWithinTheLimits) {
    const int second = 1;
    Feed(InputEvent::PointerDown({600.0f, 360.0f}, 0));
    Feed(InputEvent::PointerDown({680.0f, 360.0f}, second));
    // Spreading the fingers zooms in, down to the smallest size.
    for (int i = 1; i <= 30; ++i) {
        Input::Feed(InputEvent::PointerMove({600.0f - 20.0f * i, 360.0f}, 0));
        Feed(InputEvent::PointerMove({680.0f + 20.0f * i, 360.0f}, second));
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.0f);
    // Paused, pinching does nothing.
    Time::SetTimeScale(0.0f);
    Input::Feed(InputEvent::PointerMove({300.0f, 360.0f}, 0));
    Feed(InputEvent::PointerMove({980.0f, 360.0f}, second));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 3.0f);
    // Pinching in zooms out, no further than the view that fits the rectangle.
    Time::SetTimeScale(1.0f);
    for (int i = 1; i <= 60; ++i) {
        Input::Feed(InputEvent::PointerMove({0.0f + 10.0f * i, 360.0f}, 0));
        Feed(InputEvent::PointerMove({1280.0f - 10.0f * i, 360.0f}, second));
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), bounds->MaxSize());
}

} // namespace
