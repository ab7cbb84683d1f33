// A whole battle headless: the level is loaded through the scene switcher, the HUD's buttons are pressed
// through the input layer, and the frame loop runs until the battle is won or lost.
#include "devtools/battle_sim.h"

#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "battle_ui/interface_panel.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "devtools/battle_trace.h"
#include "devtools/input_driver.h"
#include "scenes/game_runtime.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"
#include "platform/input/input_script.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace {

// Matches the name exactly and returns a reference into the content pack, so the result is good
// only while that pack lives; `Run` keeps its runtime alive until it returns. An unknown name
// throws instead of falling back to another level.
const EnemyLevelDatabaseSettings& FindLevel(const ContentPack& content, const std::string& name) {
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        if (level.Name == name) {
            return level;
        }
    }
    std::string known;
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        // The separator goes in front of a name once something has been collected, so levels a and
        // b read "a, b" with no comma left over.
        known += (known.empty() ? "" : ", ") + level.Name;
    }
    throw std::invalid_argument("sim: no level named \"" + name + "\" (levels: " + known + ")");
}

GameObject& HudElement(const InterfacePanel& hud, std::string_view path) {
    Transform* element = hud.GetTransform().Find(path);
    if (!element) {
        throw std::runtime_error("sim: the battle HUD has no \"" + std::string(path) + "\"");
    }
    return element->GetGameObject();
}

// Looks at the root objects themselves, not at their children, and passes over a context that has
// not run yet. It needs an active scene, which the wait in `Run` has checked by then.
const Container& SceneContainer(Engine& engine) {
    for (Transform* root : engine.ActiveScene()->Roots()) {
        if (const auto* context = root->GetGameObject().GetComponent<SceneContext>();
            context && context->IsRun()) {
            return *context->GetContainer();
        }
    }
    throw std::runtime_error("sim: the battle scene has no running scene context");
}

} // namespace

// Both times are rounded to whole milliseconds: 12.34567 becomes 12345.67, then 12346, and is
// written as 12.346.
nlohmann::json BattleSimResult::ToJson() const {
    return {{"level", Level},
            {"result", BattleStateName(FinalState)},
            {"finished", Finished},
            {"lives", Lives},
            {"money", Money},
            {"wave", WaveReached},
            {"waves", Waves},
            {"enemiesSpawned", EnemiesSpawned},
            {"enemiesKilled", EnemiesKilled},
            {"enemiesEscaped", EnemiesEscaped},
            {"frames", Frames},
            {"simulatedSeconds", std::round(SimulatedSeconds * 1000.0) / 1000.0},
            {"wallSeconds", std::round(WallSeconds * 1000.0) / 1000.0}};
}

BattleSimResult BattleSim::Run(const BattleSimOptions& options, std::ostream* trace) {
    // The speed is set by a single tap on a HUD button, so one tap or none is all there is to
    // choose from. Checking first spares a bad option the cost of starting the runtime.
    if (options.Speed != 1 && options.Speed != 2) {
        throw std::invalid_argument("sim: --speed must be 1 or 2, not " + std::to_string(options.Speed));
    }
    // Taken before the runtime starts, so the wall time includes loading, which the simulated time
    // leaves out.
    const auto wallStart = std::chrono::steady_clock::now();
    GameRuntime runtime({options.DataFolder, options.ContentFolder, options.Seed});
    const EnemyLevelDatabaseSettings& level = FindLevel(runtime.Content(), options.Level);
    // A battle run by a tool plays as for a player past the tutorial, which would otherwise hold the waves.
    if (!Saver::KeyExists(Saver::TUTORIAL_STEP)) {
        // A save that already holds a step keeps it. The write comes before the level is loaded,
        // so the battle scene finds it.
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    }

    Engine& engine = runtime.GetEngine();
    Container& project = ProjectContext::EnsureStarted();
    auto& switcher = project.Resolve<SceneSwitchManager>();
    switcher.LoadLevel(&level);
    // Both conditions matter: the scene can carry the right name while the switch is still in
    // progress, and the lookups below need it settled.
    const bool loaded = engine.RunUntil(
        [&] {
            return engine.ActiveScene() && engine.ActiveScene()->Name() == level.Scene &&
                   !switcher.IsSwitchProcess();
        },
        60 * 30);
    if (!loaded) {
        throw std::runtime_error("sim: the battle scene of \"" + level.Name + "\" did not come up");
    }
    const Container& scene = SceneContainer(engine);
    const auto& battle = scene.Resolve<BattleManager>();
    const auto& units = scene.Resolve<UnitsContainer>();
    auto& hud = scene.Resolve<InterfacePanel>();
    // Loading has already used up frames and engine time, so the results are differences from
    // here: a clock at 4 s now and 64 s at the end gives 60 simulated seconds.
    const std::int64_t firstFrame = engine.GetTime().frameCount;
    const double firstTime = engine.GetTime().time;

    // Declared outside the `if` so that an installed script lives through the whole battle.
    std::optional<InputScript> script;
    if (options.InputScript) {
        script = InputScript::Load(*options.InputScript);
        script->Install(engine);
    }
    BattleTrace tracer(battle, units, trace);
    InputDriver driver(engine);
    // Speed comes before the wave button, so the first wave already starts at the chosen speed. A
    // tap steps the engine through two frames, which count towards the result, and the tracer
    // looks once after both.
    if (options.Speed == 2) {
        driver.Tap(HudElement(hud, "Bottom/SpeedControls/Acs"));
        tracer.AfterFrame();
    }
    if (options.PressStartWave) {
        driver.Tap(HudElement(hud, "Bottom/SpeedControls/StartWave"));
        tracer.AfterFrame();
    }

    const auto over = [&] {
        return battle.BattleState() == BattleState::BattleWin ||
               battle.BattleState() == BattleState::BattleLose;
    };
    // A battle decided during the taps skips this loop. One that stays undecided stops at the
    // limit and is reported with `Finished` false.
    while (!over() && engine.GetTime().time - firstTime < options.MaxSimulatedSeconds) {
        engine.Step();
        tracer.AfterFrame();
    }

    BattleSimResult result;
    result.Level = level.Name;
    result.FinalState = battle.BattleState();
    result.Finished = over();
    result.Lives = battle.Lives();
    result.Money = battle.Money();
    // The manager counts waves from 0, so its wave 2 is reported as 3.
    result.WaveReached = battle.CurrentWave() + 1;
    result.Waves = static_cast<int>(level.Waves.size());
    result.EnemiesSpawned = tracer.Spawned();
    result.EnemiesKilled = tracer.Killed();
    result.EnemiesEscaped = tracer.Escaped();
    result.Frames = engine.GetTime().frameCount - firstFrame;
    result.SimulatedSeconds = engine.GetTime().time - firstTime;
    result.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}
