// Pause and double speed through the HUD's toggles, the frame-step limit that goes with each speed, and the
// start-wave button pressed the way a player presses it.
#include "tests/battle_ui/hud_fixture.h"

#include "platform/input/input_script.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

#include <fmt/format.h>

namespace {

// A test must call StartHudBattle before using these lookups: they go through hud, which is null
// until then. Each call searches the HUD again by path, and a renamed object or missing component
// makes HudPart throw instead of returning null. The lookups also find the toggles while their
// objects are inactive, which the start-wave tests rely on.
class BattleSpeedControlerTest : public HudFixture {
protected:
    Toggle& Play() const { return HudPart<Toggle>("Bottom/SpeedControls/Play"); }
    Toggle& Acs() const { return HudPart<Toggle>("Bottom/SpeedControls/Acs"); }
    const std::string& PlayIcoSprite() const {
        return HudPart<Image>("Bottom/SpeedControls/Play/Icon").GetSprite();
    }
};

TEST_F(BattleSpeedControlerTest, ASpeedChosenWhilePausedTakesEffectOnResume) {
    StartHudBattle(2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // No frame is stepped between a toggle and its check in this test, so the time scale and the
    // icon have to change within the SetIsOn call itself.
    Play().SetIsOn(false);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // The icon shows what a press would do next: the play sprite while paused, the pause sprite
    // while running.
    EXPECT_EQ(PlayIcoSprite(), theme.PlaySprite);

    Acs().SetIsOn(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "still paused";
    Play().SetIsOn(true);
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    EXPECT_EQ(PlayIcoSprite(), theme.PauseSprite);
    Acs().SetIsOn(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "running: the change is at once";
}

struct DeltaCase {
    bool play;
    bool acs;
    float scale;
    float maximumDelta;
};

class MaximumDeltaTest : public BattleSpeedControlerTest, public testing::WithParamInterface<DeltaCase> {};

// A slow device's long frame never moves the battle on by more than 1/20 s of battle time.
TEST_P(MaximumDeltaTest, TheLongestFrameStepShrinksWithTheSpeed) {
    StartHudBattle(2);
    // The speed is set before play, so the paused rows also cover a change of speed that must
    // leave the scale at zero.
    Acs().SetIsOn(GetParam().acs);
    Play().SetIsOn(GetParam().play);
    EXPECT_EQ(Time::TimeScale(), GetParam().scale);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), GetParam().maximumDelta);
}

// The limit is 1/20 s divided by the running speed: at double speed a step of 1/40 s times 2 is
// again 1/20 s of battle time. While paused it stays at 1/20 even with double speed chosen.
INSTANTIATE_TEST_SUITE_P(Speeds, MaximumDeltaTest,
                         testing::Values(DeltaCase{false, false, 0.0f, 1.0f / 20.0f},
                                         DeltaCase{false, true, 0.0f, 1.0f / 20.0f},
                                         DeltaCase{true, false, 1.0f, 1.0f / 20.0f},
                                         DeltaCase{true, true, 2.0f, 1.0f / 40.0f}));

TEST_F(BattleSpeedControlerTest, PopupsPauseWithoutTheIconAndResumeAsTheTogglesSay) {
    StartHudBattle(2);
    Acs().SetIsOn(true);
    ::BattleSpeedControler& speed = hud->BattleSpeedControler();
    // An external pause stops time but leaves the Play toggle on, hence the unchanged icon.
    // PlayExternal then works the scale out from both toggles, giving 2 here because Acs is on.
    speed.PauseExternal();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(PlayIcoSprite(), theme.PauseSprite) << "the icon keeps its look";
    speed.PlayExternal();
    EXPECT_EQ(Time::TimeScale(), 2.0f);

    Play().SetIsOn(false);
    speed.PlayExternal();
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the player's own pause stays";
}

TEST_F(BattleSpeedControlerTest, LeavingTheBattleRestoresNormalSpeed) {
    StartHudBattle(2);
    Acs().SetIsOn(true);
    // Without double speed in force first, the checks for normal speed below would pass even if
    // leaving restored nothing.
    ASSERT_EQ(Time::TimeScale(), 2.0f);
    sceneSwitch->LoadMainMenu();
    // The restored values are checked after one engine step, not straight after the load call.
    // Time is static, so a speed left behind would carry over into the menu.
    engine.Step();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 20.0f);
}

struct ScreenCase {
    int width;
    int height;
};

class StartWavePressTest : public BattleSpeedControlerTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(StartWavePressTest, TappingTheStartButtonStartsTheWaveAndBringsUpTheSpeedToggles) {
    // This has to follow SetUp, which sets 1920 by 1080, and precede StartHudBattle, so that the
    // HUD is built at the size under test.
    Screen::SetSize(GetParam().width, GetParam().height);
    StartHudBattle(2);
    GameObject& startWave = HudObject("Bottom/SpeedControls/StartWave");
    EXPECT_FALSE(Play().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Acs().GetGameObject().ActiveSelf());

    const Vector2 centre = startWave.GetComponent<RectTransform>()->ScreenRect().Center();
    // The doubled braces are fmt's escape for literal ones, so the script reads [{"frame": 0,
    // "tap": [x, y]}] with the button's centre filled in.
    InputScript tap =
        InputScript::Parse(fmt::format(R"([{{"frame": 0, "tap": [{}, {}]}}])", centre.x, centre.y));
    tap.Install(engine);
    engine.RunFrames(tap.LastFrame() + 3);

    EXPECT_EQ(battle->BattleState(), BattleState::BattleStart);
    EXPECT_FALSE(startWave.ActiveSelf());
    EXPECT_TRUE(Play().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Acs().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Play().IsOn());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// The three sizes share a height and differ in aspect ratio: 16:9, 19.5:9 and 4:3.
INSTANTIATE_TEST_SUITE_P(Screens, StartWavePressTest,
                         testing::Values(ScreenCase{1920, 1080}, ScreenCase{2340, 1080},
                                         ScreenCase{1440, 1080}));

// A tap just beside the button hits nothing.
TEST_F(BattleSpeedControlerTest, ATapBesideTheStartButtonDoesNothing) {
    StartHudBattle(2);
    const Rect button = HudPart<RectTransform>("Bottom/SpeedControls/StartWave").ScreenRect();
    // The tap misses sideways only: for a rectangle at x 100, y 50 and height 40 it lands at (90,
    // 70), level with the button's middle.
    InputScript tap = InputScript::Parse(fmt::format(R"([{{"frame": 0, "tap": [{}, {}]}}])", button.x - 10.0f,
                                                     button.y + button.height * 0.5f));
    tap.Install(engine);
    engine.RunFrames(tap.LastFrame() + 3);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleLoad);
}

} // namespace
