// The battle's keys on the real HUD: Space, 2 and Escape press the widgets the pointer presses, and do
// nothing while a popup is open, the battle is over or the tutorial has faded the controls out.
#include "tests/towers/tiles_fixture.h"

#include "battle_ui/battle_keyboard_shortcuts.h"
#include "core/event_manager.h"
#include "menus/popup_events.h"
#include "tutorial/tutorial_events.h"

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/toggle.h"

#include <stdexcept>

#include "menus/popup.h"

namespace {

// Feeds key events to a battle with its HUD and checks what they did to the toggles, the menu
// button, the battle state and the time scale. Space starts the first wave and afterwards flips
// Play, 2 flips Acs, and Escape closes an open tower menu or else presses the menu button.
// PressKey spends two engine steps per key, and the tests read the result straight after it.
// ShortcutLockTest reuses these helpers to show that a lock keeps the keys from the same widgets.
class BattleKeyboardShortcutsTest : public TilesFixture {
protected:
    // Down in one frame step, up in the next, as a player's key press.
    void PressKey(KeyCode key) {
        Input::Install(engine);
        Input::Feed(InputEvent::KeyDown(key));
        engine.Step();
        Input::Feed(InputEvent::KeyUp(key));
        engine.Step();
    }
    bool WaveStarted() const { return battle->BattleState() == BattleState::BattleStart; }
    Toggle& Play() const { return HudPart<Toggle>("Bottom/SpeedControls/Play"); }
    Toggle& Acs() const { return HudPart<Toggle>("Bottom/SpeedControls/Acs"); }
    // Counts the presses of the HUD's menu button.
    int& CountMenuPresses() {
        // The listener adds to a member, so the returned reference goes on showing later presses.
        // A second call would add a second listener and count each press twice.
        HudPart<Button>("SafeArea/MenuButtons/Menu").onClick.AddListener([this] { ++menuPresses; });
        return menuPresses;
    }

    int menuPresses = 0;
};

TEST_F(BattleKeyboardShortcutsTest, SpaceStartsTheFirstWaveThenPausesAndResumes) {
    StartHudBattle(2);
    ASSERT_FALSE(WaveStarted());

    PressKey(KeyCode::Space);
    EXPECT_TRUE(WaveStarted());
    EXPECT_FALSE(HudObject("Bottom/SpeedControls/StartWave").ActiveSelf());
    EXPECT_TRUE(Play().IsOn()) << "starting the wave is all the first Space does";
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    PressKey(KeyCode::Space);
    EXPECT_FALSE(Play().IsOn());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    PressKey(KeyCode::Space);
    EXPECT_TRUE(Play().IsOn());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(BattleKeyboardShortcutsTest, TwoSwitchesDoubleSpeedOnceTheToggleIsUp) {
    StartHudBattle(2);
    PressKey(KeyCode::Digit2);
    EXPECT_FALSE(Acs().IsOn()) << "the toggle is hidden until the first wave starts";
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    PressKey(KeyCode::Space);
    PressKey(KeyCode::Digit2);
    // On after one press: the 2 pressed before the wave was dropped, not stored, or this press
    // would have switched the toggle off again.
    EXPECT_TRUE(Acs().IsOn());
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    PressKey(KeyCode::Space);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "Space pauses at double speed too";
    // Acs goes off while the scale is held at 0, so the resume below gives 1 and not the earlier
    // 2.
    PressKey(KeyCode::Digit2);
    PressKey(KeyCode::Space);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the speed switched while paused applies on resume";
}

TEST_F(BattleKeyboardShortcutsTest, EscapeClosesTheTowerMenuFirstThenPressesTheMenuButton) {
    Unlock(AddTower("MachineGun", 50));
    StartWithTiles({{0.0f, 0.0f}});
    int& presses = CountMenuPresses();
    TapTile(Tile(0));
    ASSERT_TRUE(MenuOpen());

    PressKey(KeyCode::Escape);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(presses, 0) << "one Escape, one step back";
    PressKey(KeyCode::Escape);
    EXPECT_EQ(presses, 1);
}

enum class Lock { Popup, Lost, Won, Faded };

std::ostream& operator<<(std::ostream& out, Lock lock) {
    // The enum value indexes this array, so names and enumerators must keep the same order, and a
    // new Lock needs a name here too.
    constexpr const char* names[] = {"Popup", "Lost", "Won", "Faded"};
    return out << names[static_cast<int>(lock)];
}

class ShortcutLockTest : public BattleKeyboardShortcutsTest, public testing::WithParamInterface<Lock> {
protected:
    void Apply(Lock lock) {
        switch (lock) {
        case Lock::Popup:
            EventManager::Send(PopupShowEvent(&popup));
            break;
        case Lock::Lost:
            // The lose menu holds the lost battle paused; Space must not set it running behind the menu.
            battle->SetBattleState(BattleState::BattleLose);
            break;
        case Lock::Won:
            battle->SetBattleState(BattleState::BattleWin);
            break;
        case Lock::Faded:
            // Both groups are faded because the widgets are split between them: the start button
            // and toggles are under Bottom, the menu button under SafeArea.
            HudPart<CanvasGroup>("Bottom").SetAlpha(0.0f);
            HudPart<CanvasGroup>("SafeArea").SetAlpha(0.0f);
            break;
        }
    }

    Popup popup;
};

// Every key, once the wave runs, against each lock: nothing reaches the widgets.
TEST_P(ShortcutLockTest, LockedKeysLeaveTheBattleAlone) {
    StartHudBattle(2);
    // The wave has to run first, since the 2 key does nothing before that even without a lock.
    PressKey(KeyCode::Space);
    ASSERT_TRUE(WaveStarted());
    int& presses = CountMenuPresses();
    Apply(GetParam());
    // Read after the lock is applied, since the lock itself may change the scale; only a change
    // made by the keys counts.
    const float scale = Time::TimeScale();

    // Each key is pressed once, because two leaked presses would flip a toggle back and hide the
    // leak.
    for (const KeyCode key : {KeyCode::Space, KeyCode::Digit2, KeyCode::Escape}) {
        PressKey(key);
    }
    EXPECT_TRUE(Play().IsOn());
    EXPECT_FALSE(Acs().IsOn());
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(Time::TimeScale(), scale);
}

INSTANTIATE_TEST_SUITE_P(Locks, ShortcutLockTest,
                         testing::Values(Lock::Popup, Lock::Lost, Lock::Won, Lock::Faded),
                         [](const testing::TestParamInfo<Lock>& info) {
                             return testing::PrintToString(info.param);
                         });

TEST_F(BattleKeyboardShortcutsTest, KeysWorkAgainOnceTheLastPopupCloses) {
    StartHudBattle(2);
    Popup first;
    Popup second;
    EventManager::Send(PopupShowEvent(&first));
    EventManager::Send(PopupShowEvent(&second));
    // The popups close in the order they opened, so a single open flag cleared by the first close
    // would let Space through.
    EventManager::Send(PopupCloseEvent(&first));
    PressKey(KeyCode::Space);
    EXPECT_FALSE(WaveStarted()) << "the second popup is still open";
    EventManager::Send(PopupCloseEvent(&second));
    PressKey(KeyCode::Space);
    EXPECT_TRUE(WaveStarted());
}

// The tutorial fades the bottom row out while it talks: Space cannot start a wave the player cannot see.
TEST_F(BattleKeyboardShortcutsTest, TheTutorialsHiddenControlsIgnoreTheirKeys) {
    TutorialManager::Settings steps;
    steps.HideInterfaceBottomSteps = {TutorialStep::Welcome_0};
    StartHudBattle(2);
    tutorial->Configure(steps);
    EventManager::Send(TutorialStepComplite{});
    PressKey(KeyCode::Space);
    EXPECT_FALSE(WaveStarted());
}

TEST(BattleKeyboardShortcutsSettingsTest, AHudWithoutAWidgetIsRefusedByPath) {
    Engine engine;
    // The root has no children, so no widget can be found under it; the message is expected to
    // name the start button's path.
    GameObject& root = engine.ProjectScene().CreateGameObject("BattleHud", nullptr, false);
    try {
        BattleKeyboardShortcuts::FromHud(root);
        FAIL() << "an empty HUD was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Bottom/SpeedControls/StartWave"), std::string::npos)
            << error.what();
    }
}

} // namespace
