// Scene switching behind the loading picture: the waits, the fades on unscaled time, the review prompt
// after the fade-out, and the level kept for the battle scene.
#include "core/loading_screen_builder.h"
#include "core/scene_switch_manager.h"
#include "tests/progression/project_fixture.h"

#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

#include <functional>

namespace {

// 1/64 s frames keep the timings exact: one second is 64 frames.
constexpr float Frame = 1.0f / 64.0f;
constexpr int Second = 64;

// SetUp hands tween updates to an engine frame hook, so one engine.Step() moves both the switch
// and its fades, and the tests can measure waits by counting frames. The picture is built unless
// withPicture is false.
class SceneSwitchTest : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        engine.GetTime().fixedStep = Frame;
        engine.AddFrameHook(FramePhase::AfterUpdate,
                            [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
        // A freed object takes its tweens with it, so a later Tweens::Update does not write to
        // something already destroyed.
        engine.SetFreedListener([](const void* target) { Tweens::Kill(target); });
        for (const char* name : {"FirstScene", "MainMenu", "Battle"}) {
            engine.GetSceneManager().RegisterScene(name, [](Scene&) {});
        }
        MakeCampaign(3);
        StartProject();
        if (withPicture) {
            screen = BuildLoadingScreen(sceneSwitch->GetGameObject());
            sceneSwitch->SetLoadingScreen(screen);
        }
    }
    void TearDown() override {
        // Tweens go first, while the objects they animate still exist; the scale is put back
        // because the fade tests can leave it at 0.
        Tweens::KillAll();
        Time::SetTimeScale(1.0f);
        ProjectFixture::TearDown();
    }

    // Loads through the scene manager directly, so no switch starts and no picture shows; one step
    // is enough to make the scene active.
    void Enter(const std::string& scene) {
        engine.GetSceneManager().LoadSceneAsync(scene);
        engine.Step();
    }
    std::string ActiveScene() const { return engine.ActiveScene() ? engine.ActiveScene()->Name() : "none"; }
    // Frames stepped until the condition holds, or -1.
    int FramesUntil(const std::function<bool()>& condition, int maxFrames = 10 * Second) {
        // The condition is checked before the first step, so one that already holds gives 0.
        // Callers that use ASSERT_GT(..., 0) thereby reject both a timeout and a state that was
        // there from the start.
        for (int frames = 0; frames <= maxFrames; ++frames) {
            if (condition()) {
                return frames;
            }
            engine.Step();
        }
        return -1;
    }

    bool withPicture = true;
    LoadingScreen screen;
};

TEST_F(SceneSwitchTest, NoLevelTakesTheCampaignsFirstAndTheCallbackComesWhenLoadingStarts) {
    Enter("MainMenu");
    bool started = false;
    sceneSwitch->LoadLevel(nullptr, [&] { started = true; });
    EXPECT_EQ(sceneSwitch->Level(), &levels.Levels.front());

    // Fade-in and the wait before loading, then the callback while the menu is still up.
    EXPECT_NEAR(FramesUntil([&] { return started; }), 2 * Second, 1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    engine.Step();
    EXPECT_EQ(ActiveScene(), "Battle");
}

struct WaitCase {
    const char* from;
    int framesToLoad; // from the request until the new scene is active
};

class SceneSwitchWaitTest : public SceneSwitchTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(SceneSwitchWaitTest, OnlyTheFirstSceneSkipsTheWaitBeforeLoading) {
    Enter(GetParam().from);
    sceneSwitch->LoadLevel(&levels.Levels[1]);
    // The fade-in takes 64 frames in both cases and the load one more, giving 65 from FirstScene.
    // MainMenu adds a wait of 64 for 129.
    EXPECT_NEAR(FramesUntil([&] { return ActiveScene() == "Battle"; }), GetParam().framesToLoad, 1);
    EXPECT_FALSE(screen.Tip->GetGameObject().ActiveSelf()) << "no tips without a tips controller";
}

INSTANTIATE_TEST_SUITE_P(From, SceneSwitchWaitTest,
                         testing::Values(WaitCase{"FirstScene", Second + 1},
                                         WaitCase{"MainMenu", 2 * Second + 1}));

class SceneSwitchFadeTest : public SceneSwitchTest, public testing::WithParamInterface<float> {};

// A paused battle (time scale 0) must not hold a switch: every animation of it runs on unscaled time.
TEST_P(SceneSwitchFadeTest, ThePictureShowsFromTheRequestUntilItsFadeOutHasFinishedThenAsksForTheReview) {
    // Wins battles until the player qualifies for the review prompt. The limit at level 100 ends
    // the loop if that never happens, and the assertion below then stops the test.
    while (!popups->CanShowAppReview() && player->Level() < 100) {
        player->OnBattleWin(0, true);
    }
    ASSERT_TRUE(popups->CanShowAppReview());
    Enter("Battle");
    Time::SetTimeScale(GetParam());
    EXPECT_FALSE(sceneSwitch->IsSwitchProcess());
    EXPECT_FALSE(screen.Canvas->IsEnabled());

    sceneSwitch->LoadMainMenu();
    EXPECT_EQ(sceneSwitch->Level(), nullptr);
    EXPECT_TRUE(sceneSwitch->IsSwitchProcess());
    EXPECT_TRUE(screen.Canvas->IsEnabled());
    EXPECT_EQ(screen.Picture->Alpha(), 0.0f);
    engine.RunFrames(Second / 2);
    EXPECT_NEAR(screen.Picture->Alpha(), 0.5f, 0.02f) << "halfway through the fade-in";

    // Fade-in, wait, load, wait: the picture stays fully up until the new scene has settled.
    ASSERT_NEAR(FramesUntil([&] { return ActiveScene() == "MainMenu"; }), 3 * Second / 2 + 1, 1);
    // Stops two frames short of the 64-frame wait after the load, so the picture must still be at
    // exactly full strength.
    engine.RunFrames(Second - 2);
    EXPECT_EQ(screen.Picture->Alpha(), 1.0f);
    EXPECT_TRUE(popups->CanShowAppReview()) << "the review waits for the fade-out";

    int frames = 0;
    for (; sceneSwitch->IsSwitchProcess() && frames < 2 * Second; ++frames) {
        EXPECT_TRUE(screen.Canvas->IsEnabled());
        EXPECT_LE(screen.Tip->Alpha(), screen.Picture->Alpha()) << "the tip fades out faster";
        engine.Step();
    }
    // Two frames were left of the wait and the fade-out takes 64, so about 66 are expected.
    EXPECT_NEAR(frames, Second + 2, 2);
    EXPECT_FALSE(screen.Canvas->IsEnabled());
    EXPECT_EQ(screen.Picture->Alpha(), 0.0f);
    EXPECT_EQ(screen.Tip->Alpha(), 0.0f);
    EXPECT_FALSE(popups->CanShowAppReview()) << "asked for right after the fade-out";
}

INSTANTIATE_TEST_SUITE_P(TimeScale, SceneSwitchFadeTest, testing::Values(1.0f, 0.0f));

TEST_F(SceneSwitchTest, ASwitchAskedForDuringTheFadeOutKeepsThePictureUpUntilItsOwnFadeOut) {
    Enter("MainMenu");
    sceneSwitch->LoadLevel(&levels.Levels[2]);
    ASSERT_GT(FramesUntil([&] { return ActiveScene() == "Battle"; }), 0);
    engine.RunFrames(Second + Second / 2); // into the fade-out
    ASSERT_TRUE(sceneSwitch->IsSwitchProcess());
    const float shown = screen.Picture->Alpha();
    ASSERT_LT(shown, 1.0f);

    sceneSwitch->LoadMainMenu();
    EXPECT_EQ(screen.Picture->Alpha(), shown) << "no flash of the scene below";
    const int left = FramesUntil([&] { return ActiveScene() == "MainMenu"; });
    // The new switch goes through its full second of fade-in and second of wait, although the
    // picture was partly visible already.
    EXPECT_NEAR(left, 2 * Second + 1, 1);
    EXPECT_TRUE(sceneSwitch->IsSwitchProcess());
    EXPECT_EQ(screen.Picture->Alpha(), 1.0f);
    // One second of wait and one of fade-out: what the first switch had left of its fade-out does
    // not end the second one early.
    EXPECT_NEAR(FramesUntil([&] { return !sceneSwitch->IsSwitchProcess(); }), 2 * Second, 2);
}

TEST_F(SceneSwitchTest, TheTestLevelSkipsTheWaitAndCallsBackOnceTheSceneIsUp) {
    Enter("MainMenu");
    std::string sceneAtCallback;
    sceneSwitch->LoadTestLevel(levels.Levels[1], [&] { sceneAtCallback = ActiveScene(); });
    EXPECT_EQ(sceneSwitch->Level(), &levels.Levels[1]);
    // The string stays empty until the callback runs, so it serves as the flag too. The time is 64
    // frames of fade-in and one for the load; LoadLevel, in contrast, calls back while the old
    // scene is still active.
    EXPECT_NEAR(FramesUntil([&] { return !sceneAtCallback.empty(); }), Second + 1, 1);
    EXPECT_EQ(sceneAtCallback, "Battle");
}

TEST_F(SceneSwitchTest, ShowingThePictureStopsEverySound) {
    audio->SetLevelMusic("event:/Music/Battle_1", "event:/Ambient/Battle");
    sceneSwitch->LoadMainMenu();
    // No frame is stepped in between: the music and ambience are dropped inside the call, not when
    // the fade ends.
    EXPECT_EQ(audio->LevelMusic(), "");
    EXPECT_EQ(audio->LevelAmbient(), "");
}

TEST_F(SceneSwitchTest, AnUnknownSceneIsRefusedBeforeAnythingChanges) {
    Enter("MainMenu");
    sceneSwitch->LoadLevel(&levels.Levels[0]);
    ASSERT_GT(FramesUntil([&] { return !sceneSwitch->IsSwitchProcess(); }), 0);

    // A changed copy leaves the database intact, and its different address lets the Level() check
    // below show that the refused level was not kept.
    EnemyLevelDatabaseSettings broken = levels.Levels[1];
    broken.Scene = "NoSuchScene";
    EXPECT_THROW(sceneSwitch->LoadLevel(&broken), std::invalid_argument);
    EXPECT_EQ(sceneSwitch->Level(), &levels.Levels[0]);
    EXPECT_FALSE(sceneSwitch->IsSwitchProcess());
    EXPECT_THROW(sceneSwitch->Configure({1.0f, -1.0f, 1.0f, 0.5f}), std::invalid_argument);
}

class SceneSwitchWithoutPictureTest : public SceneSwitchTest {
protected:
    // The constructor runs before SetUp, in time to keep the picture from being built.
    SceneSwitchWithoutPictureTest() { withPicture = false; }
};

// Tools and tests that build no interface have nothing to show or wait behind.
TEST_F(SceneSwitchWithoutPictureTest, LoadsOnTheNextFrameAndEndsWithTheLoad) {
    Enter("MainMenu");
    bool started = false;
    sceneSwitch->LoadLevel(nullptr, [&] { started = true; });
    // With no fade-in to wait for, the callback runs before LoadLevel returns, while the switch
    // itself lasts until the load on the next step.
    EXPECT_TRUE(started);
    EXPECT_TRUE(sceneSwitch->IsSwitchProcess());
    engine.Step();
    EXPECT_EQ(ActiveScene(), "Battle");
    EXPECT_FALSE(sceneSwitch->IsSwitchProcess());
}

} // namespace
