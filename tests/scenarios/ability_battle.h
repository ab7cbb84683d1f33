// A real battle of the shipped content for the abilities' scenarios: a fresh save holding the given lab
// upgrades, the battle scene brought up through the scene switcher, and the HUD reached by path and pressed
// through the input layer.
#pragma once

#include "abilities/player_abilities_manager.h"
#include "abilities/skill_button.h"
#include "abilities/support_button.h"
#include "autoplay/input_driver.h"
#include "autoplay/lab_profile.h"
#include "autoplay/menu_taps.h"
#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "battle_ui/camera_controller.h"
#include "battle_ui/interface_panel.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Brings up one battle in a temporary data folder and gives scenarios short ways to reach its
// parts. The constructor does everything in order: runtime, finished tutorial, lab upgrades,
// battle, then the taps, and throws if the level is unknown or the battle doesn't load. After that
// the accessors resolve from the active scene's container at each call, while scenarios place
// enemies, press the HUD and run frames. Lookups by name mostly throw with the missing name, so a
// scenario stops at the cause.
class AbilityBattle {
public:
    // The lab upgrades by id; "all" for the whole catalogue.
    AbilityBattle(const std::string& level, const std::vector<std::string>& updates, std::uint64_t seed = 3) {
        // Comes before the runtime is built, since clearing later would also drop whatever the
        // runtime had registered.
        EventManager::Clear();
        _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{_data.Path(), TD_CONTENT_DIR, seed});
        // Points into the runtime's own content, so it's valid only while the runtime lives.
        const EnemyLevelDatabaseSettings* found = nullptr;
        int index = 0;
        const auto& levels = _runtime->Content().Campaign.Levels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].Name == level) {
                found = &levels[i];
                index = static_cast<int>(i);
            }
        }
        if (!found) {
            throw std::invalid_argument("AbilityBattle: no level " + level);
        }
        // A fresh save would otherwise start with the tutorial's battle. The step has to be saved
        // before the battle loads.
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        const std::filesystem::path lab = _data.Path() / "lab.json";
        // The temporary stream closes at the end of this statement, so Parse reads a finished
        // file.
        std::ofstream(lab) << nlohmann::json{{"updates", updates}}.dump();
        // "all" counts only as the sole entry; beside other ids it is written to the file like any
        // id.
        const bool all = updates.size() == 1 && updates.front() == "all";
        LabProfile::Parse(all ? std::string("all") : lab.string()).Write(_runtime->Content().Updates, index);
        if (!_runtime->LoadBattle(*found)) {
            throw std::runtime_error("AbilityBattle: the battle of " + level + " did not come up");
        }
        // Made last, because the scene it takes is the battle's, which is active only after
        // LoadBattle.
        _taps = std::make_unique<MenuTaps>(Engine(), Scene(), [] {});
    }

    ::Engine& Engine() { return _runtime->GetEngine(); }
    const Container& Scene() { return *SceneContext::ForScene(*Engine().ActiveScene()); }
    BattleManager& Battle() { return Scene().Resolve<BattleManager>(); }
    UnitsContainer& Units() { return Scene().Resolve<UnitsContainer>(); }
    PlayerAbilitiesManager& Abilities() { return Scene().Resolve<PlayerAbilitiesManager>(); }
    CameraController& Camera() { return Scene().Resolve<CameraController>(); }
    MenuTaps& Taps() { return *_taps; }
    // An enemy of the catalogue's kind, made by the pool as a spawn would, standing at a field point.
    EnemyController& Place(const std::string& kind, Vector2 at, float lives = 100.0f) {
        // By reference, because the line keeps the candidate's address; a loop copy would be gone
        // after the call.
        for (const EnemyKind& candidate : _runtime->Content().Enemies.Enemies) {
            if (candidate.Parameters.Id == kind) {
                EnemyLineSettings line;
                line.Enemy = &candidate;
                line.Lives = lives;
                EnemyController& enemy = Units().CreateEnemy(line);
                enemy.Transform().SetLocalPosition(Vector3(at));
                return enemy;
            }
        }
        throw std::invalid_argument("AbilityBattle: no enemy kind " + kind);
    }
    InputDriver Driver() { return InputDriver(Engine()); }
    GameObject& Hud(const std::string& path) {
        Transform* found = Scene().Resolve<InterfacePanel>().GetTransform().Find(path);
        if (!found) {
            throw std::runtime_error("AbilityBattle: the HUD has no " + path);
        }
        return found->GetGameObject();
    }
    SkillButton& Skill(const std::string& name) {
        // Hud throws for a missing object, but the component isn't checked, so the name must be
        // that of a skill button.
        return *Hud("Bottom/Abilities/" + name).GetComponent<SkillButton>();
    }
    SupportButton& Support(const std::string& name) {
        return *Hud("Bottom/Abilities/" + name).GetComponent<SupportButton>();
    }
    void StartWave() {
        // A refusal converts to true and carries its reason, which becomes the exception's text.
        if (const Refusal refused = _taps->PressStartWave()) {
            throw std::runtime_error("AbilityBattle: " + *refused);
        }
    }
    // The screen point of a field point, through the battle camera.
    Vector2 ScreenOf(Vector2 field) {
        // Field points are local to the units container, so they go to world space first and then
        // through the camera.
        const Vector3 world = Units().Transform().TransformPoint(Vector3(field));
        return Camera().Camera().WorldToScreenPoint(world).XY();
    }
    // Sixty frames make a second, and adding 0.5 rounds to the nearest frame: 0.51 s is 30.6
    // frames and runs 31, where plain truncation would run 30.
    void RunSeconds(float seconds) { Engine().RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

private:
    // Members are destroyed in reverse order: the taps go before the runtime whose engine they
    // were given, and the folder outlives both.
    TempDir _data;
    std::unique_ptr<GameRuntime> _runtime;
    std::unique_ptr<MenuTaps> _taps;
};
