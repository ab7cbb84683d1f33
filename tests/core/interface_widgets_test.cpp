// The game's buttons pressed through real pointer input, and the safe-area and sort-order helpers.
#include "autoplay/input_driver.h"
#include "battle_ui/camera_bounds_2d.h"
#include "battle_ui/camera_controller.h"
#include "core/button_custom.h"
#include "core/button_extension.h"
#include "core/canvas_sort_order.h"
#include "core/event_manager.h"
#include "core/safe_area.h"
#include "core/saver.h"
#include "services/audio_manager.h"
#include "tests/support/temp_dir.h"

#include "platform/di/container.h"
#include "platform/di/instantiator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace {

// Presses the game's buttons by feeding pointer events into a stepped engine, and checks what the
// safe-area and sort-order components do to the objects they sit on. The fixture sets up an event
// system, an audio service and a canvas, and binds the audio service in a container from which
// buttons are injected. Tests build a button, press it through the driver or by holding the
// pointer, and count the calls its listeners receive. Objects that need settings or injection are
// created inactive and activated last.
class Widgets : public testing::Test {
protected:
    void SetUp() override {
        // The audio service reads its two switches from the save when it wakes.
        Saver::Open(data.Path());
        EventManager::Clear();
        Screen::SetSize(1280, 720);
        Input::Install(engine);
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        audio = &scene.CreateGameObject("Audio").AddComponent<AudioManager>();
        container.BindInstance(*audio);
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override {
        EventManager::Clear();
        Saver::Close();
    }

    // A 200x100 button at (x, 300) on the canvas, injected before it wakes.
    template <class T> T& MakeButton(const std::string& name, float x, const typename T::Settings& settings) {
        GameObject& object = canvas->GetGameObject().CreateChild(name, false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot all at (0, 0), the anchored position is the button's own corner.
        // At x = 100 it covers 100 to 300 by 300 to 400 in canvas units.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({x, 300});
        rect.SetSizeDelta({200, 100});
        object.AddComponent<Image>();
        T& button = object.AddComponent<T>();
        button.Configure(settings);
        container.InjectGameObject(object);
        object.SetActive(true);
        return button;
    }
    // Keeps the pointer down for the given number of frames. The release is only queued by Feed,
    // so two more frames are run for it to be handled before the test looks at its counters.
    void Hold(Vector2 point, int frames) {
        Input::Feed(InputEvent::PointerDown(point));
        engine.RunFrames(frames);
        Input::Feed(InputEvent::PointerUp(point));
        engine.RunFrames(2);
    }

    // Members are built in this order and destroyed in reverse. The engine must come before the
    // scene, container and driver that refer to it, and the directory outlives them all.
    TempDir data;
    Engine engine;
    Scene& scene = engine.ProjectScene();
    Container container{scene, nullptr};
    InputDriver driver{engine};
    AudioManager* audio = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(Widgets, AnUnusableButtonRaisesItsDisabledClickInsteadOfItsClick) {
    ButtonCustom::Settings settings;
    settings.ClickEffect = "event:/UI/Click";
    settings.ClickDisableEffect = "event:/UI/ClickDisabled";
    ButtonCustom& button = MakeButton<ButtonCustom>("Build", 100, settings);
    int clicks = 0;
    int disabledClicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.onDisableClick.AddListener([&] { ++disabledClicks; });

    driver.Tap(button.GetGameObject());
    EXPECT_EQ(clicks, 1);
    // This makes the button unusable but does not hide it: the next tap still reaches it and
    // raises onDisableClick.
    button.SetActive(false);
    driver.Tap(button.GetGameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(disabledClicks, 1);
    EXPECT_EQ(audio->OneShots(), (std::vector<std::string>{"event:/UI/Click", "event:/UI/ClickDisabled"}));
}

TEST_F(Widgets, AConfirmButtonArmsFiresAndIsDisarmedByATapElsewhereButNotByACameraDrag) {
    GameObject& cameraObject = scene.CreateGameObject("Camera", nullptr, false);
    cameraObject.AddComponent<Camera>();
    CameraBounds2D& bounds = cameraObject.AddComponent<CameraBounds2D>();
    bounds.scaleBound = {100.0f, 100.0f};
    CameraController& camera = cameraObject.AddComponent<CameraController>();
    camera.SetBounds(bounds);
    // Bound before the button is made, because MakeButton injects from this container straight
    // away.
    container.BindInstance(camera);
    cameraObject.SetActive(true);

    ButtonExtension::Settings settings;
    settings.WithConfirm = true;
    settings.ConfirmSprite = "ui/confirm";
    ButtonExtension& sell = MakeButton<ButtonExtension>("Sell", 100, settings);
    int fired = 0;
    int armed = 0;
    int disarmed = 0;
    sell.onClick.AddListener([&] { ++fired; });
    sell.onPreConfirm.AddListener([&] { ++armed; });
    sell.onDeselectPreConfirm.AddListener([&] { ++disarmed; });

    // With confirmation on, the first tap only arms the button and the second one fires it.
    driver.Tap(sell.GetGameObject());
    EXPECT_TRUE(sell.isConfirmed());
    EXPECT_EQ(armed, 1);
    driver.Tap(sell.GetGameObject());
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(sell.isConfirmed());

    driver.Tap(sell.GetGameObject());
    driver.Tap({900.0f, 600.0f}); // a tap on empty screen
    EXPECT_FALSE(sell.isConfirmed());
    // One disarm for each arming that ended: the first when the second tap fired, the other when
    // the tap landed elsewhere.
    EXPECT_EQ(disarmed, 2);

    driver.Tap(sell.GetGameObject());
    Input::Feed(InputEvent::PointerDown({900.0f, 600.0f}));
    engine.Step();
    // Ten moves of 20 units, each followed by an engine step, so the camera sees a drag spread
    // over frames and not a single jump.
    for (int x = 880; x >= 700; x -= 20) {
        Input::Feed(InputEvent::PointerMove({static_cast<float>(x), 600.0f}));
        engine.Step();
    }
    Input::Feed(InputEvent::PointerUp({700.0f, 600.0f}));
    engine.RunFrames(2);
    EXPECT_TRUE(sell.isConfirmed()) << "the release that ends a camera drag is not a tap elsewhere";
    EXPECT_EQ(fired, 1);
    // The listener writes to the local counter disarmed, which no longer exists by the time the
    // scene is destroyed.
    sell.onDeselectPreConfirm.RemoveAllListeners(); // the button disarms when the scene goes, after this test
}

TEST_F(Widgets, ALongPressDoesNotClick) {
    ButtonExtension::Settings settings;
    // In seconds, and between the two holds below: at 60 frames a second, 30 frames make 0.5 and
    // click, while 72 frames make 1.2 and leave the count at 1.
    settings.TimeToLongClick = 1.0f;
    ButtonExtension& button = MakeButton<ButtonExtension>("Info", 100, settings);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    const Vector2 centre = InputDriver::ScreenCenter(button.GetGameObject());
    Hold(centre, 30); // half a second
    EXPECT_EQ(clicks, 1);
    Hold(centre, 72); // 1.2 seconds
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, SafeAreaAnchorsThePanelToTheSafeRectangle) {
    struct Case {
        Rect safe;
        Vector2 min, max;
    };
    // Anchors are the safe rectangle as fractions of the screen. In the second case x runs from 64
    // / 1280 = 0.05 to (64 + 1152) / 1280 = 0.95, and y from 32 / 720 to (32 + 648) / 720.
    for (const Case& c : {Case{{0, 0, 1280, 720}, {0, 0}, {1, 1}},
                          Case{{64, 32, 1152, 648}, {0.05f, 32.0f / 720}, {0.95f, 680.0f / 720}}}) {
        // Must be set before the component is added: the anchors are checked without running a
        // frame, so they have to be right as soon as SafeArea is on the panel.
        Screen::SetSafeArea(c.safe);
        GameObject& panel = canvas->GetGameObject().CreateChild("Panel");
        RectTransform& rect = panel.AddComponent<RectTransform>();
        panel.AddComponent<SafeArea>();
        EXPECT_NEAR(rect.AnchorMin().x, c.min.x, 1e-6f);
        EXPECT_NEAR(rect.AnchorMin().y, c.min.y, 1e-6f);
        EXPECT_NEAR(rect.AnchorMax().x, c.max.x, 1e-6f);
        EXPECT_NEAR(rect.AnchorMax().y, c.max.y, 1e-6f);
    }
    Screen::SetSize(1280, 720);
}

TEST_F(Widgets, CanvasSortOrderIsTheLayerPlusTheOrderInIt) {
    GameObject& popupCanvas = scene.CreateGameObject("Popup", nullptr, false);
    Canvas& canvasOfPopup = popupCanvas.AddComponent<Canvas>();
    popupCanvas.AddComponent<CanvasSortOrder>().Set(CanvasSortOrder::CanvasOrder::Normal, 3);
    popupCanvas.SetActive(true);
    // The Normal layer contributes 100 and the order within it 3.
    EXPECT_EQ(canvasOfPopup.SortingOrder(), 103);
    EXPECT_TRUE(canvasOfPopup.OverrideSorting());
}

} // namespace
