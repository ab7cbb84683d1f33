// Battle music and the battle-state parameters that steer it.
#include "services/audio_manager.h"

#include <gtest/gtest.h>

namespace {

struct Parameters {
    float Battle, Win, Losing;
    bool operator==(const Parameters&) const = default;
};

Parameters Of(const AudioManager& audio) {
    return {audio.GetGlobalParameter("Battle"), audio.GetGlobalParameter("Win"),
            audio.GetGlobalParameter("Losing")};
}

TEST(AudioManagerTest, BattleStatesRaiseAndClearTheirParameters) {
    struct Case {
        BattleState State;
        Parameters Expected;
    };
    const std::vector<Case> cases{
        {BattleState::BattleLoad, {0, 0, 0}}, {BattleState::BattleStart, {1, 0, 0}},
        {BattleState::BattleLose, {1, 0, 1}}, {BattleState::BattleStart, {1, 0, 0}},
        {BattleState::BattleWin, {1, 1, 0}},  {BattleState::BattleLoad, {1, 1, 0}},
    };
    AudioManager audio;
    for (const Case& c : cases) {
        audio.OnBattleStateChanged(c.State);
        EXPECT_EQ(Of(audio), c.Expected) << static_cast<int>(c.State);
    }
}

TEST(AudioManagerTest, ANewBattleTrackStartsWithEveryParameterOff) {
    AudioManager audio;
    audio.OnBattleStateChanged(BattleState::BattleStart);
    audio.OnBattleStateChanged(BattleState::BattleLose);
    audio.OnBattleStateChanged(BattleState::BattleWin);

    audio.SetLevelMusic("event:/Music/Battle_2", "event:/Ambient/Battle");

    EXPECT_EQ(Of(audio), (Parameters{0, 0, 0}));
    EXPECT_EQ(audio.LevelMusic(), "event:/Music/Battle_2");
    EXPECT_EQ(audio.LevelAmbient(), "event:/Ambient/Battle");
}

TEST(AudioManagerTest, StoppingEverythingEndsTrackAndAmbienceButKeepsTheParameters) {
    AudioManager audio;
    audio.SetLevelMusic("event:/Music/Battle_1", "event:/Ambient/Battle");
    audio.OnBattleStateChanged(BattleState::BattleLose);
    audio.StopAllInstances();
    EXPECT_EQ(audio.LevelMusic(), "");
    EXPECT_EQ(audio.LevelAmbient(), "");
    EXPECT_EQ(audio.MainMenuMusic(), "");
    EXPECT_EQ(audio.GetGlobalParameter("Losing"), 1.0f) << "kept until the next battle starts its music";
    EXPECT_EQ(audio.GetGlobalParameter("Scale"), 0.0f) << "never set";
}

} // namespace
