// Tweens driven by the engine's frame step: a paused game holds scaled tweens, unscaled ones go on.
#include "platform/engine/engine.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

TEST(TweensInTheFrameLoop, PausedGameHoldsScaledSequencesWhileUnscaledOnesFinish) {
    Engine engine;
    engine.AddFrameHook(FramePhase::AfterUpdate,
                        [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    float battleValue = 0.0f;
    float menuValue = 0.0f;
    bool menuDone = false;
    Sequence battle = Sequence::Create();
    battle.Append(Tween::To([&] { return battleValue; }, [&](float v) { battleValue = v; }, 1.0f, 0.5f))
        .AppendInterval(0.25f)
        .Append(Tween::To([&] { return battleValue; }, [&](float v) { battleValue = v; }, 2.0f, 0.5f));
    Sequence menu = Sequence::Create();
    menu.Append(Tween::To([&] { return menuValue; }, [&](float v) { menuValue = v; }, 1.0f, 0.5f))
        .AppendInterval(0.25f)
        .Append(Tween::To([&] { return menuValue; }, [&](float v) { menuValue = v; }, 2.0f, 0.5f))
        .SetUpdate(true)
        .OnComplete([&] { menuDone = true; });

    Time::SetTimeScale(0.0f);
    engine.RunFrames(90); // 1.5 s of real time
    EXPECT_EQ(battleValue, 0.0f);
    EXPECT_TRUE(menuDone);
    EXPECT_EQ(menuValue, 2.0f);

    Time::SetTimeScale(2.0f);
    engine.RunFrames(38); // 1.25 s of game time needs 37.5 frames at double speed
    EXPECT_EQ(battleValue, 2.0f);
    EXPECT_FALSE(battle.IsActive());
    Tweens::KillAll();
}
