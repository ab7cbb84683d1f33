// The HUD root in a running battle: the wave countdown on battle time, the next-wave icons, the icon pulses
// and the tutorial's hide and show steps.
#include "tests/battle_ui/hud_fixture.h"

#include "battle_ui/unit_next_ico.h"
#include "core/event_manager.h"
#include "tutorial/tutorial_events.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace {

class InterfacePanelTest : public HudFixture {
protected:
    static Vector2 RectCentre(const Component& element) {
        return element.GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
    }
    bool WaveStarted() const { return battle->BattleState() == BattleState::BattleStart; }

    // What the panel shows once its icons have settled: "kind x count" per active slot, in slot order.
    std::vector<std::string> ShownIcons() const {
        std::vector<std::string> shown;
        for (const RectTransform* slot : hud->UnitNextIconsContainer().Containers()) {
            if (!slot->GetGameObject().ActiveSelf()) {
                continue;
            }
            for (const Transform* child : slot->GetTransform().Children()) {
                const auto* icon = child->GetGameObject().GetComponent<UnitNextIco>();
                if (icon && child->GetGameObject().ActiveSelf()) {
                    const Text& count = *child->Find("Count")->GetGameObject().GetComponent<Text>();
                    shown.push_back(icon->Enemy()->Parameters.Id + " x" + count.GetText());
                }
            }
        }
        return shown;
    }
};

class DueTimerTest : public InterfacePanelTest, public testing::WithParamInterface<float> {};

TEST_P(DueTimerTest, NoTimeLeftStartsTheWaveOnTheNextFrame) {
    StartHudBattle(2);
    hud->StartNextWaveTimer(GetParam());
    EXPECT_FALSE(WaveStarted());
    engine.Step();
    EXPECT_TRUE(WaveStarted());
}

INSTANTIATE_TEST_SUITE_P(Times, DueTimerTest, testing::Values(0.0f, -3.0f));

// One second of countdown: frozen while paused, then half of it at normal speed and the rest at double
// speed. The last frame lands exactly on zero, which must still start the wave.
TEST_F(InterfacePanelTest, TheCountdownRunsOnBattleTime) {
    StartHudBattle(2);
    hud->StartNextWaveTimer(1.0f);
    Time::SetTimeScale(0.0f);
    engine.RunFrames(3 * Second);
    EXPECT_FALSE(WaveStarted()) << "paused";

    Time::SetTimeScale(1.0f);
    engine.RunFrames(Second / 2);
    EXPECT_FALSE(WaveStarted());
    Time::SetTimeScale(2.0f);
    engine.RunFrames(Second / 4 - 1);
    EXPECT_FALSE(WaveStarted());
    engine.Step();
    EXPECT_TRUE(WaveStarted());
}

TEST_F(InterfacePanelTest, ARepeatedKindShowsOneIconWithTheSummedCountInOrderOfFirstAppearance) {
    const EnemyKind* tank = Kind("Tank", 5);
    const EnemyKind* plane = Kind("Plane", 5);
    const EnemyKind* boat = Kind("Boat", 5);
    StartHudBattle(
        {EnemyWaveSettings{{Line(tank, 2), Line(plane, 1), Line(tank, 3), Line(boat, 1), Line(plane, 4)}}});
    hud->SetWaveEnemyIco(0);
    engine.RunFrames(2 * Second);

    EXPECT_EQ(ShownIcons(), (std::vector<std::string>{"Tank x5", "Plane x5", "Boat x1"}));
    for (const UnitNextIco* icon : hud->UnitNextIconsContainer().Icons()) {
        const RectTransform& slot =
            *icon->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>();
        const Vector2 offset = RectCentre(*icon) - slot.ScreenRect().Center();
        EXPECT_LT(offset.Magnitude(), 0.5f) << "each icon has slid into the middle of its slot";
    }
    GridLayoutGroup& grid = HudPart<GridLayoutGroup>("SafeArea/NextWave/NextWaveState");
    EXPECT_EQ(grid.ConstraintCount(), 3);
    std::vector<int> found = player->EnemiesFound();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{tank->Parameters.HashCode, plane->Parameters.HashCode,
                                       boat->Parameters.HashCode}))
        << "a kind counts as met once its icon shows";
}

TEST_F(InterfacePanelTest, StartingAWaveBringsTheFollowingWavesIconsAndTheLastOneClosesThePanel) {
    const EnemyKind* tank = Kind("Tank", 5);
    const EnemyKind* plane = Kind("Plane", 5);
    const EnemyKind* boat = Kind("Boat", 5);
    StartHudBattle({EnemyWaveSettings{{Line(tank, 2), Line(plane, 1)}}, EnemyWaveSettings{{Line(boat, 3)}}});
    hud->SetWaveEnemyIco(0);
    engine.RunFrames(Second);
    ASSERT_EQ(ShownIcons(), (std::vector<std::string>{"Tank x2", "Plane x1"}));

    hud->StartWave(); // wave 0 started: wave 1 comes next
    engine.RunFrames(Second);
    EXPECT_EQ(ShownIcons(), (std::vector<std::string>{"Boat x3"}));
    EXPECT_EQ(HudPart<GridLayoutGroup>("SafeArea/NextWave/NextWaveState").ConstraintCount(), 1);
    GameObject& panel = HudObject("SafeArea/NextWave");
    EXPECT_TRUE(panel.ActiveSelf());

    // The battle moves on to its last wave, which then starts: nothing follows it.
    battle->OnKillEnemy(tank->Parameters);
    battle->OnKillEnemy(tank->Parameters);
    battle->OnKillEnemy(plane->Parameters);
    ASSERT_EQ(battle->CurrentWave(), 1);
    hud->StartWave();
    engine.RunFrames(Second / 2);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(HudObject("SafeArea/NextWave/NextWaveState").GetTransform().LocalScale().x, 0.0f);
}

TEST_F(InterfacePanelTest, OldIconsLeaveOneByOneBeforeTheNewOnesArrive) {
    const EnemyKind* tank = Kind("Tank", 5);
    const EnemyKind* plane = Kind("Plane", 5);
    const EnemyKind* boat = Kind("Boat", 5);
    StartHudBattle({EnemyWaveSettings{{Line(tank, 1), Line(plane, 1)}}, EnemyWaveSettings{{Line(boat, 1)}}});
    engine.RunFrames(Second); // the battle shows its first wave's icons as it starts
    hud->SetWaveEnemyIco(1);
    engine.Step();
    EXPECT_EQ(ShownIcons(), (std::vector<std::string>{"Plane x1"})) << "the first has left, the second waits";
    // 0.2 s apart: the thirteenth frame of 1/64 s is the first past it.
    engine.RunFrames(12);
    EXPECT_EQ(ShownIcons(), (std::vector<std::string>{"Plane x1"}));
    engine.Step();
    EXPECT_TRUE(ShownIcons().empty());
    engine.RunFrames(12);
    EXPECT_TRUE(ShownIcons().empty());
    engine.Step();
    ASSERT_EQ(ShownIcons(), (std::vector<std::string>{"Boat x1"}));
    // It sets off from where it waited, not from its slot.
    const UnitNextIco& arriving = *hud->UnitNextIconsContainer().Icons().front();
    const Vector2 waited = HudPart<RectTransform>("SafeArea/NextWave/WaitWaveState").ScreenRect().Center();
    const Vector2 slot =
        RectCentre(*arriving.GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>());
    EXPECT_LT((RectCentre(arriving) - waited).Magnitude(), 0.2f * (slot - waited).Magnitude());
    EXPECT_EQ(hud->UnitNextIconsContainer().Icons().size(), 2u) << "icons are reused";
}

// Pulses in quick succession replace each other and never swell past the cap; the icon ends as it began.
TEST_F(InterfacePanelTest, RepeatedPulsesStayUnderTheCapAndSettleBack) {
    StartHudBattle(1);
    Image& ico = HudPart<Image>("SafeArea/Info/Lives/Ico");
    Time::SetTimeScale(0.0f); // pulses run on real time
    float largest = 0.0f;
    bool turnedRed = false;
    for (int frame = 0; frame < 2 * Second; ++frame) {
        if (frame % 5 == 0 && frame < Second) {
            hud->LoseLive();
        }
        engine.Step();
        largest = std::max(largest, ico.GetTransform().LocalScale().x);
        turnedRed = turnedRed || (ico.GetColor().g < 0.5f && ico.GetColor().r == 1.0f);
    }
    EXPECT_LE(largest, 1.5f);
    EXPECT_GT(largest, 1.2f);
    EXPECT_TRUE(turnedRed);
    EXPECT_EQ(ico.GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(ico.GetColor(), Color::White());
}

TEST_F(InterfacePanelTest, TheTutorialHidesAndShowsTheInterfaceAndHoldsTheCountdown) {
    TutorialManager::Settings steps;
    steps.HideInterfaceSafeAreaSteps = {TutorialStep::Welcome_0};
    steps.HideInterfaceBottomSteps = {TutorialStep::Welcome_0};
    steps.IgnoreCreateEnemiesSteps = {TutorialStep::Welcome_0};
    steps.ShowInterfaceSafeAreaSteps = {static_cast<TutorialStep>(1)};
    steps.StartWaveSteps = {TutorialStep::Welcome_0};
    StartHudBattle(2);
    tutorial->Configure(steps);
    ASSERT_EQ(tutorial->CurrentStep(), TutorialStep::Welcome_0);
    CanvasGroup& safeArea = HudPart<CanvasGroup>("SafeArea");
    CanvasGroup& bottom = HudPart<CanvasGroup>("Bottom");

    EventManager::Send(TutorialStepComplite{});
    EXPECT_EQ(safeArea.Alpha(), 0.0f);
    EXPECT_EQ(bottom.Alpha(), 0.0f);
    hud->StartNextWaveTimer(-1.0f);
    engine.RunFrames(10);
    EXPECT_FALSE(WaveStarted()) << "no enemies during this step";

    hud->StartWave(); // the tutorial's start-wave step moves on, and the next step shows the top again
    EXPECT_EQ(tutorial->CurrentStep(), static_cast<TutorialStep>(1));
    engine.RunFrames(Second / 2);
    EXPECT_EQ(safeArea.Alpha(), 1.0f);
    EXPECT_EQ(bottom.Alpha(), 0.0f);
}

} // namespace
