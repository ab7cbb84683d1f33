// The game's on/off switch pressed through real pointer input: flipping, the unusable state, backgrounds.
#include "menus/toggle_switch.h"

#include "autoplay/input_driver.h"
#include "core/saver.h"
#include "services/audio_manager.h"
#include "tests/support/temp_dir.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Taps a switch through the whole input path, from the driver through the event system and canvas
// to the toggle, and reads the state, the background and the sounds that result. The toggle either
// flips or, when made unusable, keeps its state and raises onClickDeselect. The constructor sets
// everything up around an inactive object and activates it last, and the save is open before the
// audio service is created.
class ToggleSwitchTest : public testing::Test {
protected:
    ToggleSwitchTest() {
        Screen::SetSize(1280, 720);
        Input::Install(engine);
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        audio = &scene.CreateGameObject("Audio").AddComponent<AudioManager>();
        container.BindInstance(*audio);
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();

        // Created inactive, so that its components do not wake before they are configured and
        // injected; SetActive(true) at the end starts them complete.
        GameObject& object = canvas.CreateChild("Music", false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot in one corner, position and size give the area directly: x from
        // 100 to 300 and y from 300 to 400, well inside the 1280 by 720 screen, where a tap can
        // reach it.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({100, 300});
        rect.SetSizeDelta({200, 100});
        background = &object.AddComponent<Image>();
        active = &object.CreateChild("Active");
        disable = &object.CreateChild("Disable");
        toggle = &object.AddComponent<ToggleSwitch>();
        ToggleSwitch::Settings settings;
        settings.Active = active;
        settings.Disable = disable;
        settings.Background = background;
        settings.SelectBackground = "ui/switch_on";
        settings.DeselectBackground = "ui/switch_off";
        settings.ClickOnEffect = "event:/UI/On";
        settings.ClickOffEffect = "event:/UI/Off";
        settings.ClickDisableEffect = "event:/UI/Refused";
        toggle->Configure(settings);
        container.InjectGameObject(object);
        object.SetActive(true);
    }

    // The audio service reads its two switches from the save when it wakes.
    struct OpenSave {
        explicit OpenSave(const TempDir& dir) { Saver::Open(dir.Path()); }
        ~OpenSave() { Saver::Close(); }
    };
    TempDir data;
    // Declared between the folder and the engine on purpose. The save opens in an existing folder
    // before the audio service wakes, and on the way out the engine goes first, then the save
    // closes, then the folder is removed.
    OpenSave save{data};
    Engine engine;
    Scene& scene = engine.ProjectScene();
    Container container{scene, nullptr};
    InputDriver driver{engine};
    AudioManager* audio = nullptr;
    ToggleSwitch* toggle = nullptr;
    Image* background = nullptr;
    GameObject* active = nullptr;
    GameObject* disable = nullptr;
};

TEST_F(ToggleSwitchTest, AUsableSwitchFlipsShowsItsBackgroundAndSounds) {
    EXPECT_EQ(background->GetSprite(), "ui/switch_off");
    driver.Tap(toggle->GetGameObject());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(background->GetSprite(), "ui/switch_on");
    driver.Tap(toggle->GetGameObject());
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(background->GetSprite(), "ui/switch_off");
    // One sound for each tap, in order, and none from showing the initial state.
    EXPECT_EQ(audio->OneShots(), (std::vector<std::string>{"event:/UI/On", "event:/UI/Off"}));
}

TEST_F(ToggleSwitchTest, AnUnusableSwitchKeepsItsStateAndRaisesItsRefusal) {
    int refused = 0;
    toggle->onClickDeselect.AddListener([&] { ++refused; });
    // This makes the switch unusable without deactivating its object, which therefore still
    // receives the tap. Only the Active and Disable children change places.
    toggle->SetActive(false);
    EXPECT_FALSE(active->ActiveSelf());
    EXPECT_TRUE(disable->ActiveSelf());

    driver.Tap(toggle->GetGameObject());
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(audio->OneShots(), (std::vector<std::string>{"event:/UI/Refused"}));

    toggle->SetActive(true);
    EXPECT_TRUE(active->ActiveSelf());
    EXPECT_FALSE(disable->ActiveSelf());
    // The refused tap left nothing behind: the first tap after the switch is usable again turns it
    // on.
    driver.Tap(toggle->GetGameObject());
    EXPECT_TRUE(toggle->IsOn());
}

} // namespace
