// A battle scene with the real HUD over the project services: the battle controller, the HUD built by the
// HUD builder, both bound in the scene's container, and an event system for pointer input. Frames are 1/64 s
// so timings come out exact.
#pragma once

#include "tests/progression/project_fixture.h"

#include "battle/battle_manager.h"
#include "battle/enemy_kind.h"
#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/unit_next_icons_container.h"

#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"

#include <deque>
#include <memory>
#include <string>

class HudFixture : public ProjectFixture {
protected:
    static constexpr float Frame = 1.0f / 64.0f;
    static constexpr int Second = 64;

    void SetUp() override {
        ProjectFixture::SetUp();
        Screen::SetSize(1920, 1080);
        engine.GetTime().fixedStep = Frame;
        engine.AddFrameHook(FramePhase::AfterUpdate,
                            [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
        engine.SetFreedListener([](const void* target) { Tweens::Kill(target); });
        engine.GetSceneManager().RegisterScene("Battle", [this](Scene& scene) { BuildBattle(scene); });
        engine.GetSceneManager().RegisterScene("MainMenu", [this](Scene&) {
            battle = nullptr;
            hud = nullptr;
        });
    }
    void TearDown() override {
        Tweens::KillAll();
        Time::SetTimeScale(1.0f);
        Screen::SetSize(1280, 720);
        ProjectFixture::TearDown();
    }

    // An enemy kind of the catalogue; lines point at it, so the deque never moves it.
    const EnemyKind* Kind(const std::string& id) {
        EnemyKind& kind = kinds.emplace_back();
        kind.Parameters.Id = id;
        kind.Parameters.Ico = "ui/enemies/" + id;
        kind.Parameters.Price = 5;
        kind.Parameters.HashCode = static_cast<std::int32_t>(100 + kinds.size());
        return &kind;
    }
    static EnemyLineSettings Line(const EnemyKind* enemy, int count) {
        EnemyLineSettings line;
        line.Enemy = enemy;
        line.TimeDelta = 1.0f;
        line.Count = count;
        line.Lives = 10.0f;
        return line;
    }
    // A one-level campaign with these waves, loaded and started.
    void StartBattle(std::vector<EnemyWaveSettings> waves) {
        MakeCampaign(1);
        levels.Levels.front().Money = 100;
        levels.Levels.front().Lives = 20;
        levels.Levels.front().Waves = std::move(waves);
        StartProject();
        sceneSwitch->LoadLevel(&levels.Levels.front());
        ASSERT_TRUE(engine.RunUntil([this] { return battle && battle->CurrentLevel(); }, 5));
    }
    // Waves of one enemy each.
    void StartBattle(int waveCount) {
        const EnemyKind* scout = Kind("Scout");
        std::vector<EnemyWaveSettings> waves(static_cast<std::size_t>(waveCount));
        for (EnemyWaveSettings& wave : waves) {
            wave.Lines = {Line(scout, 1)};
        }
        StartBattle(std::move(waves));
    }

    GameObject& HudObject(const std::string& path) const {
        Transform* found = hud->GetTransform().Find(path);
        if (!found) {
            throw std::runtime_error("no HUD object at " + path);
        }
        return found->GetGameObject();
    }
    template <class T> T& HudPart(const std::string& path) const {
        T* part = HudObject(path).GetComponent<T>();
        if (!part) {
            throw std::runtime_error("the HUD object at " + path + " lacks the part asked for");
        }
        return *part;
    }

    BattleHudTheme theme;
    std::deque<EnemyKind> kinds;
    BattleManager* battle = nullptr;
    InterfacePanel* hud = nullptr;
    std::unique_ptr<Container> sceneContainer;

private:
    void BuildBattle(Scene& scene) {
        sceneContainer = std::make_unique<Container>(scene, &container);
        GameObject& controller = scene.CreateGameObject("BattleManager");
        battle = &controller.AddComponent<BattleManager>();
        GameObject& interface = scene.CreateGameObject("Interface");
        hud = &BuildBattleHud(interface, theme);
        sceneContainer->BindInstance(*battle);
        sceneContainer->BindInstance(*hud);
        sceneContainer->InjectGameObject(controller);
        sceneContainer->InjectGameObject(interface);
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }
};
