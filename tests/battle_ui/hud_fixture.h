// The real HUD in a running battle: the battle scene of the battle-flow tests (project services, battle
// controller, pools, roads), with the HUD the HUD builder makes and an event system for pointer input. A
// battle scene that already carries a HUD keeps its own. Frames are 1/64 s so timings come out exact.
#pragma once

#include "tests/battle/battle_manager_fixture.h"

#include "battle_ui/battle_hud_builder.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/unit_next_icons_container.h"

#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"

#include <memory>
#include <stdexcept>
#include <string>

class HudFixture : public BattleManagerFixture {
protected:
    static constexpr float Frame = 1.0f / 64.0f;
    static constexpr int Second = 64;

    void SetUp() override {
        BattleManagerFixture::SetUp();
        Screen::SetSize(1920, 1080);
        engine.GetTime().fixedStep = Frame;
        engine.AddFrameHook(FramePhase::AfterUpdate,
                            [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
        engine.SetFreedListener([](const void* target) { Tweens::Kill(target); });
    }
    void TearDown() override {
        BattleManagerFixture::TearDown();
        Tweens::KillAll();
        Time::SetTimeScale(1.0f);
        Screen::SetSize(1280, 720);
    }

    static EnemyLineSettings Line(const EnemyKind* enemy, int count) {
        return BattleManagerFixture::Line(enemy, 0.0f, 1.0f, count);
    }
    // A one-level campaign with these waves, its battle started and the HUD up.
    void StartHudBattle(std::vector<EnemyWaveSettings> waves) {
        Level(std::move(waves));
        StartWithHud();
    }
    // Waves of one enemy each.
    void StartHudBattle(int waveCount) {
        SingleEnemyWaves(waveCount);
        StartWithHud();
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
    InterfacePanel* hud = nullptr;

private:
    void StartWithHud() {
        StartBattle();
        ASSERT_NE(battle, nullptr);
        hud = FindHud();
        if (!hud) {
            BuildHud();
        }
    }
    InterfacePanel* FindHud() const {
        for (Transform* root : engine.ActiveScene()->Roots()) {
            if (auto* found = root->GetGameObject().GetComponentInChildren<InterfacePanel>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Built inactive in the running battle scene, injected from a context that sees the battle controller,
    // then woken.
    void BuildHud() {
        Scene& scene = *engine.ActiveScene();
        hudContainer = std::make_unique<Container>(scene, &container);
        hudContainer->BindInstance(*battle);
        GameObject& interface = scene.CreateGameObject("Interface", nullptr, false);
        hud = &BuildBattleHud(interface, theme);
        hudContainer->BindInstance(*hud);
        hudContainer->InjectGameObject(interface);
        if (!EventSystem::Current()) {
            interface.AddComponent<EventSystem>();
        }
        interface.SetActive(true);
    }

    std::unique_ptr<Container> hudContainer;
};
