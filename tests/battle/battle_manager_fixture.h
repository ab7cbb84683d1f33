// A battle scene loaded through scene switching on top of the project services: roads, unit pools and
// their preloading, the HUD and the battle controller in the scene's own context; levels built in the
// test and frames of a chosen length. The HUD's animations are not stepped here.
#pragma once

#include "tests/progression/project_fixture.h"
#include "tests/support/recording_popups.h"

#include "battle/battle_events.h"
#include "battle/battle_manager.h"
#include "battle/effect_templates.h"
#include "battle/enemies_database_settings.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_template.h"
#include "battle/hp_bar_template.h"
#include "battle/road_controller.h"
#include "battle/roads_container.h"
#include "battle/units_container.h"
#include "battle/units_pre_load_manager.h"
#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/interface_panel.h"
#include "tutorial/tutorial_step.h"

#include "platform/engine/resources.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"

#include <map>
#include <memory>

class BattleManagerFixture : public ProjectFixture {
protected:
    static constexpr int RoadCount = 3;

    void SetUp() override {
        ProjectFixture::SetUp();
        Resources::Register(MakeHpBarTemplate("HpBar", Gradient()));
        Resources::Register(MakeExplosionTemplate("StartVfx", 0.5f));
        Resources::Register(MakeExplosionTemplate("EndVfx", 0.5f));
        enemies.EnemyInfo = "HpBar";
        enemies.StartVfx = "StartVfx";
        enemies.EndVfx = "EndVfx";
        enemies.Enemies.reserve(16); // lines point into the catalogue
        container.BindInstance(enemies);
        engine.GetSceneManager().RegisterScene("Battle", [this](Scene& scene) { BuildBattle(scene); });
        engine.GetSceneManager().RegisterScene("MainMenu", [this](Scene&) {
            battle = nullptr;
            units = nullptr;
            roads = nullptr;
            interfacePanel = nullptr;
        });
        EventManager::Attach<ChangeBattleMoneyEvent>(this, &BattleManagerFixture::OnBattleMoney);
        engine.SetFreedListener([](const void* target) { Tweens::Kill(target); });
    }
    // The battle scene goes while its context still exists.
    void TearDown() override {
        if (battle) {
            LeaveToMainMenu();
        }
        ProjectFixture::TearDown();
        Resources::Clear();
        Tweens::KillAll();
    }

    // An enemy kind of the catalogue. It does not move, so nothing reaches the end of its road unless the
    // test says so.
    const EnemyKind* Kind(const std::string& id, int price) {
        EnemyKind& kind = enemies.Enemies.emplace_back();
        kind.Parameters.Id = id;
        kind.Parameters.Price = price;
        kind.Parameters.HashCode = static_cast<std::int32_t>(enemies.Enemies.size());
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
        if (!popups->HasTemplate(PopupKind::WinMenu)) {
            RegisterRecordingPopups(*popups, openedPopups);
        }
        sceneSwitch->LoadLevel(&levels.Levels.front());
        ASSERT_TRUE(engine.RunUntil([this] { return battle && battle->CurrentLevel(); }, 5));
    }
    void LeaveToMainMenu() {
        sceneSwitch->LoadMainMenu();
        ASSERT_TRUE(engine.RunUntil([this] { return battle == nullptr; }, 5));
    }
    // Frames of `seconds` of real time each, past the speed control's cap on one frame.
    void Frames(int count, float seconds) {
        engine.GetTime().fixedStep = seconds;
        engine.GetTime().maximumDeltaTime = seconds;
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
            battle->OnKillEnemy(enemies.Enemies.front().Parameters);
        }
    }

    // Roads whose direction arrows run.
    std::vector<int> ShownRoads() const {
        std::vector<int> shown;
        for (int i = 0; i < RoadCount; ++i) {
            if (roads->GetRoad(i).IsShowDir()) {
                shown.push_back(i);
            }
        }
        return shown;
    }
    // Enemies on the field, of every pool list.
    int ActiveEnemies() const {
        return static_cast<int>(
            units->EnemiesGroundBallisticActive.size() + units->EnemiesGroundEnergyActive.size() +
            units->EnemiesAirBallisticActive.size() + units->EnemiesAirEnergyActive.size() +
            units->EnemiesWaterBallisticActive.size() + units->EnemiesWaterEnergyActive.size());
    }

    BattleManager::Settings settings{{{{"event:/Music/Battle_1"}, {"event:/Music/Battle_2"}}},
                                     "event:/Ambient/Battle"};
    EnemiesDatabaseSettings enemies;
    BattleManager* battle = nullptr;
    UnitsContainer* units = nullptr;
    RoadsContainer* roads = nullptr;
    InterfacePanel* interfacePanel = nullptr;
    std::vector<int> battleMoney;
    // The battle menus the popup service opened, in order.
    std::vector<PopupRecord> openedPopups;

private:
    template <class T> T& AddInjected(GameObject& object) {
        return object.AddComponentWith(std::make_unique<T>(),
                                       [this](Component& c) { c.Inject(*battleContainer); });
    }

    // The battle scene as its context binds it: roads, pools and preloading first, then the controller.
    void BuildBattle(Scene& scene) {
        battleContainer = std::make_unique<Container>(scene, &container);
        GameObject& field = scene.CreateGameObject("Roads");
        roads = &field.AddComponent<RoadsContainer>();
        for (int i = 0; i < RoadCount; ++i) {
            GameObject& roadObject = field.CreateChild("Road" + std::to_string(i));
            GameObject& checkpoints = roadObject.CreateChild("Checkpoints");
            checkpoints.CreateChild("Start").GetTransform().SetLocalPosition(
                Vector3(Vector2{0.0f, float(i)}));
            checkpoints.CreateChild("End").GetTransform().SetLocalPosition(Vector3(Vector2{20.0f, float(i)}));
            RoadController& road = AddInjected<RoadController>(roadObject);
            road.SetCheckpoints(checkpoints.GetTransform());
        }
        battleContainer->BindInstance(*roads);
        units = &AddInjected<UnitsContainer>(scene.CreateGameObject("UnitsContainer"));
        units->SetEnemyTemplateSource([this](const EnemyKind& kind) -> const Template& {
            auto it = enemyTemplates.find(kind.Parameters.HashCode);
            if (it == enemyTemplates.end()) {
                it = enemyTemplates.emplace(kind.Parameters.HashCode, MakeEnemyTemplate(kind, views)).first;
            }
            return it->second;
        });
        battleContainer->BindInstance(*units);
        battleContainer->BindInstance(AddInjected<UnitsPreLoadManager>(scene.CreateGameObject("PreLoad")));
        GameObject& interface = scene.CreateGameObject("Interface");
        interfacePanel = &BuildBattleHud(interface);
        battleContainer->BindInstance(*interfacePanel);
        battle = &AddInjected<BattleManager>(scene.CreateGameObject("BattleManager"));
        battle->Configure(settings);
        battleContainer->BindInstance(*battle);
        battleContainer->InjectGameObject(interface);
        if (!EventSystem::Current()) {
            interface.AddComponent<EventSystem>();
        }
    }

    void OnBattleMoney(const ChangeBattleMoneyEvent& e) { battleMoney.push_back(e.NewValue()); }

    std::unique_ptr<Container> battleContainer;
    std::map<std::int32_t, Template> enemyTemplates;
    IsometricUnit::ViewTable views = std::make_shared<std::vector<IsometricUnit::AnimationViews>>(
        8, IsometricUnit::AnimationViews{{"idle"}});
};
