// Battle flow: the start of a battle, money and lives, the shared leave step that moves waves on, the
// state changes with their music, lose menu and analytics, the early call and the advert revival.
#include "tests/battle/battle_manager_fixture.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace {

// Drives a battle by hand from its load to a win or a loss and checks the state, money, music,
// popups and analytics it leaves behind. A level has to be described first, because StartBattle
// reads its money, lives and waves; StartWave then lets enemies spawn as Frames moves time on.
// Enemies are counted off by Kill or by OnLoseLive, which also takes a life, and the next wave,
// the win or the loss follows from those two counts. The recorded money, popups and analytics pile
// up over a test, so a check on them covers the earlier steps too.
class BattleFlowTest : public BattleManagerFixture {};

TEST_F(BattleFlowTest, StartSetsTheLevelsMoneyAndLivesMusicAndReportsTheBattle) {
    // The money is changed on the level before StartBattle, since the battle takes its starting
    // amount from there.
    SingleEnemyWaves(3, 12).Money = 240;
    StartBattle();

    EXPECT_EQ(battle->CurrentLevel(), &levels.Levels.front());
    EXPECT_EQ(battle->Money(), 240);
    EXPECT_EQ(battle->Lives(), 12);
    EXPECT_EQ(battle->CurrentWave(), 0);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleLoad);
    EXPECT_FALSE(battle->IsWasLose());
    EXPECT_EQ(battleMoney, std::vector<int>{240});

    // Either track passes, so the test does not depend on which of the two the battle picks.
    const std::vector<std::string> tracks{"event:/Music/Battle_1", "event:/Music/Battle_2"};
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), audio->LevelMusic()), tracks.end())
        << audio->LevelMusic();
    EXPECT_EQ(audio->LevelAmbient(), "event:/Ambient/Battle");
    EXPECT_EQ(audio->GetGlobalParameter("Battle"), 0.0f);

    const std::vector<nlohmann::ordered_json> loaded = AnalyticsEvents("BattleLoaded");
    ASSERT_EQ(loaded.size(), 1u);
    // The dump is compared as text, so the order of the keys is checked along with their values.
    EXPECT_EQ(loaded[0]["Properties"].dump(), R"({"IdBattle":1,"LevelHashCode":1000,"PlayerEnergy":)" +
                                                  std::to_string(player->Energy()) + "}");
    EXPECT_EQ(Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT), 1);
}

TEST_F(BattleFlowTest, EveryBattleLoadNumbersTheBattleAnew) {
    SingleEnemyWaves(1);
    StartBattle();
    LeaveToMainMenu();
    StartBattle();
    const std::vector<nlohmann::ordered_json> loaded = AnalyticsEvents("BattleLoaded");
    // The first battle's event is still in the log, so the new one is the second entry.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]["Properties"]["IdBattle"], 2);
}

TEST_F(BattleFlowTest, KillsAndTheEarlyCallBonusPayBattleMoneyAndAnnounceIt) {
    SingleEnemyWaves(2).Money = 100;
    StartBattle();
    battle->StartWave();
    // The kill is reported straight to the battle, so no enemy has to spawn: 100 + 5 for the kill
    // is 105, and the bonus of 35 makes 140. The starting 100 is announced as well, which is why
    // three amounts are recorded.
    battle->OnKillEnemy(enemies.Enemies.front().Parameters);
    battle->StartWaveForceBonus(35);
    EXPECT_EQ(battle->Money(), 140);
    EXPECT_EQ(battleMoney, (std::vector<int>{100, 105, 140}));
}

TEST_F(BattleFlowTest, StartingAWaveRunsTheBattleAndTheBattleMusic) {
    SingleEnemyWaves(2);
    StartBattle();
    battle->StartWave();
    EXPECT_EQ(battle->BattleState(), BattleState::BattleStart);
    EXPECT_EQ(audio->GetGlobalParameter("Battle"), 1.0f);
    EXPECT_EQ(audio->GetGlobalParameter("Losing"), 0.0f);
}

TEST_F(BattleFlowTest, TheLastEnemyOfAWaveMovesToTheNextWaveAndOfTheLastWaveWins) {
    const EnemyKind* a = Kind("A", 10);
    // The first wave spawns at 0 and 1 s, so the 2.5 s of frames below put both of its enemies on
    // the field.
    Level({EnemyWaveSettings{{Line(a, 0.0f, 1.0f, 2)}}, EnemyWaveSettings{{Line(a, 0.0f, 0.0f, 3)}}});
    StartBattle();
    battle->StartWave();
    Frames(10, 0.25f);

    // One of two enemies is left after this, so the wave index must stay at 0 until the escape
    // takes the other.
    Kill(1);
    EXPECT_EQ(battle->CurrentWave(), 0);
    battle->OnLoseLive("A");
    EXPECT_EQ(battle->CurrentWave(), 1) << "an escape counts the enemy off like a kill";
    // Moving on loads the next wave at once: its three enemies are counted and still waiting to
    // spawn, before StartWave is called for them.
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), 3);
    EXPECT_EQ(battle->CurrentWaveSettings().size(), 3u);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleStart);

    battle->StartWave();
    Frames(1, 0.25f);
    Kill(3);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleWin);
    EXPECT_EQ(audio->GetGlobalParameter("Win"), 1.0f);
    // One escape in the whole battle: 20 lives less 1. Kills cost none.
    EXPECT_EQ(battle->Lives(), 19);
    EXPECT_EQ(CountRecords(openedPopups, PopupKind::LoseMenu), 0);
}

TEST_F(BattleFlowTest, TheLastEnemyOfTheLastWaveTakingTheLastLifeLosesRatherThanWins) {
    // One enemy and one life make a single escape empty the last wave and take the last life
    // together, so the test shows which of the two outcomes goes first.
    SingleEnemyWaves(1, 1);
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);

    battle->OnLoseLive("Scout");

    EXPECT_EQ(battle->Lives(), 0);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleLose);
    EXPECT_EQ(audio->GetGlobalParameter("Losing"), 1.0f);
    EXPECT_EQ(audio->GetGlobalParameter("Win"), 0.0f);
    ASSERT_EQ(CountRecords(openedPopups, PopupKind::LoseMenu), 1);
    // The lose menu is handed this very battle, the one it later calls back for the revival.
    EXPECT_EQ(openedPopups.back().Battle, battle);

    const std::vector<nlohmann::ordered_json> lose = AnalyticsEvents("BattleLose");
    ASSERT_EQ(lose.size(), 1u);
    EXPECT_EQ(
        lose[0]["Properties"].dump(),
        R"({"IdBattle":1,"LevelHashCode":1000,"LivesTotal":1,"Wave":0,"MoneyLevel":100,"LastEnemyId":"Scout",)"
        R"("PlayerEnergy":)" +
            std::to_string(player->Energy()) + "}");
}

TEST_F(BattleFlowTest, EscapesInTheFrameOfTheLossCostLivesButTheLossIsHandledOncePerFall) {
    const EnemyKind* a = Kind("A", 10);
    // Five enemies against one life leave the wave unfinished after the loss, so further escapes
    // and kills can still arrive.
    Level({EnemyWaveSettings{{Line(a, 0.0f, 0.0f, 5)}}}, 100, 1);
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);

    battle->OnLoseLive("A");
    battle->OnLoseLive("A");
    EXPECT_EQ(battle->Lives(), -1) << "every escape still costs its life";
    EXPECT_EQ(CountRecords(openedPopups, PopupKind::LoseMenu), 1);
    EXPECT_EQ(AnalyticsEvents("BattleLose").size(), 1u);

    // Revived, the battle can be lost again, and that second fall is handled again.
    battle->OnLoseMenuAdBonusLives(2);
    // The bonus is added to the count as it stands, even below zero: -1 + 2 = 1. Setting the lives
    // to the bonus would give 2.
    EXPECT_EQ(battle->Lives(), 1);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleStart);
    // The revived battle has one life, so this single escape brings it to 0 and makes the second
    // fall.
    battle->OnLoseLive("A");
    EXPECT_EQ(CountRecords(openedPopups, PopupKind::LoseMenu), 2);
    EXPECT_EQ(AnalyticsEvents("BattleLose").size(), 2u);
    // The last one leaving is killed while the battle is lost: no win.
    Kill(2);
    // Five enemies less three escapes and two kills. The count reaches zero in the last wave, yet
    // the lost state has to hold.
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), 0);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleLose);
}

// The lives icon turns red as it swells: on a life lost, never on a kill.
TEST_F(BattleFlowTest, TheLivesIconPulsesWhenALifeIsLostNotOnAKill) {
    // Four enemies and five lives keep one kill and one escape from ending the wave or the battle,
    // so no other change can touch the icon.
    Level({EnemyWaveSettings{{Line(Kind("A", 10), 0.0f, 0.0f, 4)}}}, 100, 5);
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);
    const Graphic* ico = interfacePanel->GetTransform()
                             .Find("SafeArea/Info/Lives/Ico")
                             ->GetGameObject()
                             .GetComponent<Graphic>();
    ASSERT_NE(ico, nullptr);

    Kill(1);
    // The tweens are moved on by hand for a tenth of a second, to look at the icon while a pulse
    // would still be running.
    Tweens::Update(0.1f, 0.1f);
    EXPECT_EQ(ico->GetColor(), Color::White());

    battle->OnLoseLive("A");
    Tweens::Update(0.1f, 0.1f);
    // White has green at 1, so a lower value shows the colour on its way to red.
    EXPECT_LT(ico->GetColor().g, 1.0f);
}

TEST_F(BattleFlowTest, TheAdvertRevivalGivesLivesBackAndRunsTheBattleAgain) {
    // The single enemy of the first of two waves takes the only life, so this escape both loses
    // the battle and finishes the wave.
    SingleEnemyWaves(2, 1);
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);
    battle->OnLoseLive("Scout");
    // The flag is read after the menu reports itself open, and the revival below must not clear
    // it.
    battle->OnLoseMenuOpened();
    EXPECT_TRUE(battle->IsWasLose());

    battle->OnLoseMenuAdBonusLives(3);

    EXPECT_EQ(battle->Lives(), 3);
    EXPECT_EQ(battle->BattleState(), BattleState::BattleStart);
    EXPECT_EQ(audio->GetGlobalParameter("Losing"), 0.0f);
    EXPECT_EQ(audio->GetGlobalParameter("Battle"), 1.0f);
    EXPECT_TRUE(battle->IsWasLose()) << "the revival is offered once per battle";
    // This counts how often lives were given, not how many: three lives in one go make 1.
    EXPECT_EQ(battle->GetBonusLivesNum(), 1) << "advert lives count as bought lives";
    EXPECT_EQ(battle->CurrentWave(), 1) << "the escape still counted the enemy off";
}

TEST_F(BattleFlowTest, ARestartedBattleStartsItsMusicWithoutTheLosingTheme) {
    SingleEnemyWaves(1, 1);
    StartBattle();
    battle->StartWave();
    battle->OnLoseLive("Scout");
    ASSERT_EQ(audio->GetGlobalParameter("Losing"), 1.0f);
    // The time scale is global and would carry over into the next battle, so it is put back to
    // normal by hand.
    Time::SetTimeScale(1.0f);
    LeaveToMainMenu();

    StartBattle();
    // The audio parameter is global too and outlives the lost battle. It is checked before and
    // after StartWave, because loading must clear it and starting a wave must not raise it again.
    EXPECT_EQ(audio->GetGlobalParameter("Losing"), 0.0f);
    battle->StartWave();
    EXPECT_EQ(audio->GetGlobalParameter("Losing"), 0.0f);
    EXPECT_EQ(battle->Lives(), 1);
    EXPECT_FALSE(battle->IsWasLose());
}

TEST_F(BattleFlowTest, AnEarlyCallKeepsTheFollowingWaveWaitingForEveryEnemyOfBothWaves) {
    const EnemyKind* a = Kind("A", 10);
    // Each wave spawns at 0, 0.5 and 1 s, so eight quarter-second frames are enough to bring out
    // all three enemies.
    std::vector<EnemyWaveSettings> waves(5, EnemyWaveSettings{{Line(a, 0.0f, 0.5f, 3)}});
    Level(std::move(waves));
    StartBattle();
    battle->StartWave();
    Frames(8, 0.25f);
    Kill(3);
    ASSERT_EQ(battle->CurrentWave(), 1);

    // Wave 2 of 5 has spawned and its three enemies are alive.
    battle->StartWave();
    Frames(8, 0.25f);
    // The early call is made with nothing of the current wave left to spawn and its three enemies
    // still alive.
    ASSERT_TRUE(battle->CurrentWaveSettings().empty());
    battle->StartWaveForce();

    EXPECT_EQ(battle->CurrentWave(), 2);
    // The three enemies alive are added to the three of the wave called in: 3 + 3 = 6. Without the
    // sum, three kills would end a wave that still has enemies on the field.
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), 6);
    EXPECT_EQ(battle->CurrentWaveSettings().size(), 3u);
    battle->StartWave();
    Frames(8, 0.25f);
    Kill(5);
    EXPECT_EQ(battle->CurrentWave(), 2) << "one enemy of waves 2 and 3 is still alive";
    Kill(1);
    EXPECT_EQ(battle->CurrentWave(), 3);
    // The count starts afresh with the next wave's own three, as nothing was left over this time.
    EXPECT_EQ(battle->CurrentWaveEnemiesCount(), 3);
}

TEST_F(BattleFlowTest, TheEndOfAWaveAdvancesTheTutorialOnItsDestroyWaveSteps) {
    SingleEnemyWaves(2);
    // The step is saved before StartProject so that the tutorial begins from it.
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::DestroyWave_0));
    StartProject();
    TutorialManager::Settings steps;
    steps.DestroyWaveSteps = {TutorialStep::DestroyWave_0};
    // This is not the current step, so starting the wave below leaves the tutorial where it is.
    steps.StartWaveSteps = {TutorialStep::StartWave_0};
    steps.WinMenuSteps = {TutorialStep::Welcome_0}; // the win at the end moves nothing either
    tutorial->Configure(steps);
    StartBattle();
    battle->StartWave();
    Frames(1, 0.25f);

    Kill(1);
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::ShowTowerMenu_1);
    battle->StartWave();
    Frames(1, 0.25f);
    // This kill ends the last wave and wins. Neither the destroy-wave list nor the win-menu list
    // holds the current step, so it stays.
    Kill(1);
    EXPECT_EQ(tutorial->CurrentStep(), TutorialStep::ShowTowerMenu_1) << "not a destroy-wave step";
}

} // namespace
