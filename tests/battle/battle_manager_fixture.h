// A battle scene loaded through scene switching on top of the project services, with levels built in the
// test and frames of a chosen length.
#pragma once

#include "tests/progression/project_fixture.h"

#include "battle/battle_events.h"
#include "battle/battle_manager.h"
#include "battle/enemy_kind.h"
#include "tutorial/tutorial_step.h"

#include <deque>

class BattleManagerFixture : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        engine.GetSceneManager().RegisterScene("Battle", [this](Scene& scene) {
            GameObject& object = scene.CreateGameObject("BattleManager");
            battle = &object.AddComponentWith(std::make_unique<BattleManager>(),
                                              [this](Component& c) { c.Inject(container); });
            battle->Configure(settings);
        });
        engine.GetSceneManager().RegisterScene("MainMenu", [this](Scene&) { battle = nullptr; });
        EventManager::Attach<ChangeBattleMoneyEvent>(this, &BattleManagerFixture::OnBattleMoney);
    }

    // An enemy kind of the catalogue; lines point at it, so the deque never moves it.
    const EnemyKind* Kind(const std::string& id, int price) {
        EnemyKind& kind = kinds.emplace_back();
        kind.Parameters.Id = id;
        kind.Parameters.Price = price;
        kind.Parameters.HashCode = static_cast<std::int32_t>(kinds.size());
        return &kind;
    }
    static EnemyLineSettings Line(const EnemyKind* enemy, float start, float delta, int count,
                                  bool wait = false, int road = 0) {
        EnemyLineSettings line;
        line.Enemy = enemy;
        line.Road = road;
        line.TimeStart = start;
        line.TimeDelta = delta;
        line.Count = count;
        line.WaitPrevious = wait;
        line.Lives = 10.0f;
        return line;
    }
    // A one-level campaign with these waves.
    EnemyLevelDatabaseSettings& Level(std::vector<EnemyWaveSettings> waves, int money = 100, int lives = 20) {
        MakeCampaign(1);
        EnemyLevelDatabaseSettings& level = levels.Levels.front();
        level.Money = money;
        level.Lives = lives;
        level.Waves = std::move(waves);
        return level;
    }
    // `count` waves of one enemy each.
    EnemyLevelDatabaseSettings& SingleEnemyWaves(int count, int lives = 20) {
        const EnemyKind* kind = Kind("Scout", 5);
        std::vector<EnemyWaveSettings> waves(static_cast<std::size_t>(count));
        for (EnemyWaveSettings& wave : waves) {
            wave.Lines = {Line(kind, 0.0f, 0.0f, 1)};
        }
        return Level(std::move(waves), 100, lives);
    }

    void CompleteTutorial() { Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite)); }

    // The project (unless already up), then the battle scene of the campaign's first level, started.
    void StartBattle() {
        if (!player) {
            StartProject();
        }
        sceneSwitch->LoadLevel(&levels.Levels.front());
        ASSERT_TRUE(engine.RunUntil([this] { return battle && battle->CurrentLevel(); }, 5));
    }
    void LeaveToMainMenu() {
        sceneSwitch->LoadMainMenu();
        ASSERT_TRUE(engine.RunUntil([this] { return battle == nullptr; }, 5));
    }
    // Frames of `seconds` of real time each.
    void Frames(int count, float seconds) {
        engine.GetTime().fixedStep = seconds;
        engine.RunFrames(count);
    }
    std::vector<float> PendingTimes() const {
        std::vector<float> times;
        for (const EnemyLineSettings& entry : battle->CurrentWaveSettings()) {
            times.push_back(entry.TimeStart);
        }
        return times;
    }
    // Enemies leaving by being killed.
    void Kill(int count) {
        for (int i = 0; i < count; ++i) {
            battle->OnKillEnemy(kinds.front().Parameters);
        }
    }

    BattleManager::Settings settings{{{{"event:/Music/Battle_1"}, {"event:/Music/Battle_2"}}},
                                     "event:/Ambient/Battle"};
    std::deque<EnemyKind> kinds;
    BattleManager* battle = nullptr;
    std::vector<int> battleMoney;

private:
    void OnBattleMoney(const ChangeBattleMoneyEvent& e) { battleMoney.push_back(e.NewValue()); }
};
