// The early wave call pressed the way a player presses it: the first press shows the next wave's roads,
// the confirming press calls the wave and is paid the bonus left twice; a close without a press pays it once.
#include "tests/battle_ui/hud_fixture.h"

#include "autoplay/input_driver.h"
#include "battle/start_wave_force_button.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"

#include "platform/ui/button.h"

#include <algorithm>

namespace {

class StartWaveForceButtonTest : public HudFixture {
protected:
    // Three waves on roads 0, 2 and 1, so the next wave's road is told apart from the current one's.
    void StartThreeWaves(int bonus = 100) {
        CompleteTutorial();
        const EnemyKind* kind = Kind("Scout", 5);
        auto wave = [kind](int road) {
            return EnemyWaveSettings{{BattleManagerFixture::Line(kind, 0.0f, 0.0f, 1, false, road)}};
        };
        StartHudBattle({wave(0), wave(2), wave(1)});
        // Read by the offer when it first opens.
        EnemyLevelDatabaseSettings& level = levels.Levels.front();
        level.WaveForceButtonTime = 15.0f;
        level.WaveForceButtonFullBonusTime = 3.0f;
        level.WaveForceButtonBonusMoney = bonus;
    }
    GameObject& CallButton() const { return HudObject("Bottom/WaveForce/Button"); }
    StartWaveForceButton& Offer() const { return HudPart<StartWaveForceButton>("Bottom/WaveForce"); }
    // Battle time passes; then the battle is paused so taps take none of the offer's window.
    void Wait(int frames) {
        engine.RunFrames(frames);
        Time::SetTimeScale(0.0f);
    }
    bool RoadShown(int road) const {
        const std::vector<int> shown = ShownRoads();
        return std::find(shown.begin(), shown.end(), road) != shown.end();
    }
    void TapCall() { InputDriver(engine).Tap(CallButton()); }
};

struct PressCase {
    const char* name;
    int frames; // battle time since the offer opened, at 64 frames a second
    float fill;
    int bonus; // paid twice on the press
};

std::ostream& operator<<(std::ostream& out, const PressCase& c) {
    return out << c.name;
}

class StartWaveForcePressTest : public StartWaveForceButtonTest,
                                public testing::WithParamInterface<PressCase> {};

TEST_P(StartWaveForcePressTest, TheConfirmingPressCallsTheNextWaveAndPaysTheBonusLeftTwice) {
    StartThreeWaves();
    hud->ShowWaveForceButton();
    ASSERT_TRUE(CallButton().ActiveSelf());
    Wait(GetParam().frames);
    EXPECT_FLOAT_EQ(Offer().Fill(), GetParam().fill);
    const int money = battle->Money();

    TapCall();
    EXPECT_TRUE(Offer().IsAwaitingConfirm());
    EXPECT_EQ(battle->CurrentWave(), 0) << "the first press only shows the roads";
    EXPECT_EQ(battle->Money(), money);
    TapCall();

    EXPECT_EQ(battle->CurrentWave(), 1);
    EXPECT_EQ(battle->Money(), money + 2 * GetParam().bonus);
    EXPECT_FALSE(CallButton().GetComponent<Button>()->Interactable()) << "closing as the wave is called";
    // The HUD's countdown closing the offer afterwards pays nothing more.
    hud->StartNextWaveTimer(5.0f);
    EXPECT_EQ(battle->Money(), money + 2 * GetParam().bonus);
}

INSTANTIATE_TEST_SUITE_P(Window, StartWaveForcePressTest,
                         testing::Values(PressCase{"FullBonusTime", 2 * 64, 1.0f, 100},
                                         PressCase{"HalfDrained", 9 * 64, 0.5f, 50},
                                         PressCase{"Drained", 16 * 64, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartWaveForceButtonTest, TheCountdownClosingTheOfferPaysWhatIsLeftOnce) {
    StartThreeWaves();
    hud->ShowWaveForceButton();
    Wait(9 * Second);
    const int money = battle->Money();
    hud->StartNextWaveTimer(5.0f);
    EXPECT_EQ(battle->Money(), money + 50);
    hud->StartNextWaveTimer(5.0f);
    EXPECT_EQ(battle->Money(), money + 50);
    EXPECT_EQ(battle->CurrentWave(), 0) << "closing calls no wave";
    Time::SetTimeScale(1.0f);
    engine.RunFrames(Second);
    EXPECT_FALSE(CallButton().ActiveSelf());
}

TEST_F(StartWaveForceButtonTest, DoubleSpeedDrainsTheOfferTwiceAsFast) {
    StartThreeWaves();
    hud->ShowWaveForceButton();
    Time::SetTimeScale(2.0f);
    Wait(9 * Second / 2);
    EXPECT_FLOAT_EQ(Offer().Fill(), 0.5f);
}

TEST_F(StartWaveForceButtonTest, ALevelWithoutBonusNeverShowsTheButton) {
    StartThreeWaves(0);
    hud->ShowWaveForceButton();
    EXPECT_FALSE(CallButton().ActiveSelf());
    const int money = battle->Money();
    hud->StartNextWaveTimer(5.0f);
    EXPECT_EQ(battle->Money(), money);
}

TEST_F(StartWaveForceButtonTest, MovingAwayAfterTheFirstPressHidesTheRoadsAndCallsNothing) {
    StartThreeWaves();
    hud->ShowWaveForceButton();
    Wait(Second);
    ASSERT_FALSE(RoadShown(2));
    TapCall();
    EXPECT_TRUE(RoadShown(2));

    // Nothing of the interface lies at the screen's bottom left corner.
    InputDriver(engine).Tap(Vector2{5.0f, 5.0f});
    engine.RunFrames(1);
    EXPECT_FALSE(Offer().IsAwaitingConfirm());
    EXPECT_TRUE(ShownRoads().empty());
    EXPECT_EQ(battle->CurrentWave(), 0);
    TapCall();
    EXPECT_EQ(battle->CurrentWave(), 0) << "a press after moving away asks for confirmation again";
}

} // namespace

// In a real battle, with its camera: panning the field between the two presses keeps the call armed, so the
// second press calls the wave.
TEST(StartWaveForceInBattle, ACameraDragBetweenThePressesKeepsTheCallArmed) {
    EventManager::Clear();
    TempDir data;
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    const auto& levels = runtime.Content().Campaign.Levels;
    ASSERT_TRUE(runtime.LoadBattle(levels.front()));
    Engine& engine = runtime.GetEngine();
    InterfacePanel* hud = nullptr;
    for (Transform* root : engine.ActiveScene()->Roots()) {
        if (!hud) {
            hud = root->GetGameObject().GetComponentInChildren<InterfacePanel>();
        }
    }
    ASSERT_NE(hud, nullptr);
    const InputDriver input(engine);
    const Transform& panel = hud->GetTransform();
    input.Tap(panel.Find("Bottom/SpeedControls/StartWave")->GetGameObject());
    hud->ShowWaveForceButton();
    engine.RunFrames(30); // the button pops in
    const GameObject& call = panel.Find("Bottom/WaveForce/Button")->GetGameObject();
    auto& offer = *panel.Find("Bottom/WaveForce")->GetGameObject().GetComponent<StartWaveForceButton>();
    const BattleManager& battle = *SceneContext::ForScene(*engine.ActiveScene())->TryResolve<BattleManager>();
    const int wave = battle.CurrentWave();

    input.Tap(call);
    ASSERT_TRUE(offer.IsAwaitingConfirm());
    input.Drag({300.0f, 300.0f}, {700.0f, 420.0f}, 20);
    engine.RunFrames(2);
    EXPECT_TRUE(offer.IsAwaitingConfirm()) << "the end of a camera drag is no tap elsewhere";
    input.Tap(call);
    EXPECT_EQ(battle.CurrentWave(), wave + 1);
}
