// A whole battle headless: the level is loaded through the scene switcher, a plan or a bot plays through taps
// on the real tiles and buttons, and the frame loop runs until the battle is won or lost.
#include "autoplay/battle_sim.h"

#include "autoplay/battle_trace.h"
#include "autoplay/greedy_bot.h"
#include "autoplay/menu_taps.h"
#include "autoplay/plan_player.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "progression/level_stats_data.h"
#include "scenes/game_runtime.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/scene.h"
#include "platform/input/input_script.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// Plays one battle from a loaded scene to a filled result. Run creates a game and hands it to
// Play, which finds the level, prepares the save and loads the scene; PlayEntered starts from a
// scene that is already up. Both end in PlayLoaded, where the agent acts, the engine steps and the
// tracer looks at the outcome, frame after frame. The result is then put together from the battle,
// the tracer and the save. Save entries for the tutorial and the lab must be written before the
// scene is loaded.
const EnemyLevelDatabaseSettings& FindLevel(const ContentPack& content, const std::string& name) {
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        if (level.Name == name) {
            return level;
        }
    }
    std::string known;
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        known += (known.empty() ? "" : ", ") + level.Name;
    }
    throw std::invalid_argument("sim: no level named \"" + name + "\" (levels: " + known + ")");
}

int CampaignIndex(const ContentPack& content, const EnemyLevelDatabaseSettings& level) {
    const auto& levels = content.Campaign.Levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Compares addresses, not names, so the level must be the very element FindLevel returned
        // from this content pack. A copy of it would match nothing and yield 0.
        if (&levels[i] == &level) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::optional<LevelStatsData> StoredResult(const EnemyLevelDatabaseSettings& level) {
    // A list that was never saved counts as empty, so a level without a record gives nullopt and
    // not an error.
    for (const LevelStatsData& record :
         Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA).value_or(std::vector<LevelStatsData>{})) {
        if (record.HashCode == level.HashCode) {
            return record;
        }
    }
    return std::nullopt;
}

int PlayerMoney() {
    // A new save has no money entry yet, which reads as 0.
    return Saver::KeyExists(Saver::PLAYER_MONEY) ? Saver::Load<int>(Saver::PLAYER_MONEY) : 0;
}

void CheckSpeed(int speed) {
    if (speed != 1 && speed != 2) {
        throw std::invalid_argument("sim: --speed must be 1 or 2, not " + std::to_string(speed));
    }
}

// Plays the battle whose scene is up, from its first frame to its end.
BattleSimResult PlayLoaded(GameRuntime& runtime, const EnemyLevelDatabaseSettings& level,
                           const BattleSimOptions& options, std::ostream* trace,
                           std::chrono::steady_clock::time_point wallStart);

const Container& SceneContainer(Engine& engine) {
    if (const Container* scene = SceneContext::ForScene(*engine.ActiveScene())) {
        return *scene;
    }
    throw std::runtime_error("sim: the battle scene has no running scene context");
}

} // namespace

nlohmann::json BattleSimResult::ToJson() const {
    // Scores and reward become null when unset, so a reader can tell "no stored result" from a
    // score of 0. Seconds are rounded to thousandths: 12.34567 becomes 12345.67, then 12346, then
    // 12.346.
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
            {"skillUses", SkillUses},
            {"strikes", Strikes},
            {"scores", Scores ? nlohmann::json(*Scores) : nlohmann::json()},
            {"reward", Reward ? nlohmann::json(*Reward) : nlohmann::json()},
            {"paid", Paid},
            {"planDone", PlanDone},
            {"planSkipped", PlanSkipped},
            {"frames", Frames},
            {"simulatedSeconds", std::round(SimulatedSeconds * 1000.0) / 1000.0},
            {"wallSeconds", std::round(WallSeconds * 1000.0) / 1000.0},
            {"report", Report}};
}

BattleSimResult BattleSim::Run(const BattleSimOptions& options, std::ostream* trace) {
    // The game lives only for this call and is torn down on return, after AfterEnd has run. The
    // result holds values of its own, so it can be used afterwards.
    GameRuntime runtime({options.DataFolder, options.ContentFolder, options.Seed});
    return Play(runtime, options, trace);
}

BattleSimResult BattleSim::Play(GameRuntime& runtime, const BattleSimOptions& options, std::ostream* trace) {
    // Speed, level and plan towers are all checked before the first write below, so a mistake in
    // one of them throws without this call having changed the save.
    CheckSpeed(options.Speed);
    const auto wallStart = std::chrono::steady_clock::now();
    const EnemyLevelDatabaseSettings& level = FindLevel(runtime.Content(), options.Level);
    if (options.Plan) {
        options.Plan->CheckTowers(runtime.Content().Towers);
    }
    // A battle run by a tool plays as for a player past the tutorial, which would otherwise hold the waves.
    if (!Saver::KeyExists(Saver::TUTORIAL_STEP)) {
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    }
    // The profile is in the save before the lab reads it, as for a player who bought these upgrades.
    if (options.Lab) {
        options.Lab->Write(runtime.Content().Updates, CampaignIndex(runtime.Content(), level));
    }
    if (!runtime.LoadBattle(level)) {
        throw std::runtime_error("sim: the battle scene of \"" + level.Name + "\" did not come up");
    }
    return PlayLoaded(runtime, level, options, trace, wallStart);
}

BattleSimResult BattleSim::PlayEntered(GameRuntime& runtime, const BattleSimOptions& options,
                                       std::ostream* trace) {
    CheckSpeed(options.Speed);
    const auto wallStart = std::chrono::steady_clock::now();
    const EnemyLevelDatabaseSettings* level =
        ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>().Level();
    const Scene* scene = runtime.GetEngine().ActiveScene();
    // A known level is not enough: the active scene must also bear the name of that level's scene,
    // or there would be no battle to resolve from it.
    if (!level || !scene || scene->Name() != level->Scene) {
        throw std::runtime_error("sim: no battle scene is up to play");
    }
    if (options.Plan) {
        options.Plan->CheckTowers(runtime.Content().Towers);
    }
    return PlayLoaded(runtime, *level, options, trace, wallStart);
}

namespace {

BattleSimResult PlayLoaded(GameRuntime& runtime, const EnemyLevelDatabaseSettings& level,
                           const BattleSimOptions& options, std::ostream* trace,
                           std::chrono::steady_clock::time_point wallStart) {
    Engine& engine = runtime.GetEngine();
    if (options.AfterStart) {
        options.AfterStart(runtime);
    }
    const Container& scene = SceneContainer(engine);
    const auto& battle = scene.Resolve<BattleManager>();
    const auto& units = scene.Resolve<UnitsContainer>();
    // The starting values are read after AfterStart, so money it hands out or frames it steps do
    // not count towards this battle. The clocks are kept as offsets because a game that has
    // already played a battle does not start from zero.
    const int moneyBefore = PlayerMoney();
    const std::int64_t firstFrame = engine.GetTime().frameCount;
    const double firstTime = engine.GetTime().time;
    const double firstUnscaledTime = engine.GetTime().unscaledTime;

    std::optional<InputScript> script;
    if (options.InputScript) {
        script = InputScript::Load(*options.InputScript);
        script->Install(engine);
    }
    BattleTrace tracer(battle, units, trace);
    // A tap steps the engine itself, so the tracer is called from inside the taps too. Without
    // this, changes in those frames would be noticed late and merged into one. The callback refers
    // to tracer, which therefore has to be declared first and outlive taps.
    MenuTaps taps(engine, scene, [&tracer] { tracer.AfterFrame(); });
    std::unique_ptr<BattleAgent> agent;
    PlanPlayer* plan = nullptr;
    // A plan takes precedence over the bot, and Idle without a plan leaves agent null. The raw
    // pointer is kept because ownership moves into agent, while the counts of done and skipped
    // actions are needed at the end; it stays valid as long as agent does. Plan times are measured
    // from firstTime.
    if (options.Plan) {
        auto player = std::make_unique<PlanPlayer>(*options.Plan, tracer, firstTime);
        plan = player.get();
        agent = std::move(player);
    } else if (options.Bot != SimBot::Idle) {
        // The last argument is true for Greedy and false for GreedyTowers, the bot that does
        // without skills and air support.
        agent = std::make_unique<GreedyBot>(level, tracer, options.Bot == SimBot::Greedy);
    }

    // Asks the battle anew at each call, since any tap or step can end it.
    const auto over = [&] {
        return battle.BattleState() == BattleState::BattleWin ||
               battle.BattleState() == BattleState::BattleLose;
    };
    // The agent gets a turn before the first wave is started, so towers can already stand when the
    // enemies come.
    if (agent) {
        agent->Act(taps);
    }
    if (options.PressStartWave && !over()) {
        if (const Refusal refused = taps.PressStartWave()) {
            throw std::runtime_error("sim: cannot start the first wave: " + *refused);
        }
    }
    // The speed toggle comes up with the first wave, whoever starts it.
    bool speedPending = options.Speed == 2;
    // A paused battle's game time stands still, so real time bounds the run as well.
    while (!over() && engine.GetTime().time - firstTime < options.MaxSimulatedSeconds &&
           engine.GetTime().unscaledTime - firstUnscaledTime < 2.0 * options.MaxSimulatedSeconds) {
        // The flag is cleared after one successful press, because the button is a toggle and must
        // not be pressed again on later frames.
        if (speedPending && battle.BattleState() == BattleState::BattleStart) {
            if (const Refusal refused = taps.SetSpeed(2)) {
                throw std::runtime_error("sim: cannot switch to double speed: " + *refused);
            }
            speedPending = false;
        }
        if (agent) {
            agent->Act(taps);
            // Taps step frames, so the battle may end during Act. Leaving here keeps a further
            // frame from being played and counted after the end.
            if (over()) {
                break;
            }
        }
        engine.Step();
        tracer.AfterFrame();
    }

    BattleSimResult result;
    result.Level = level.Name;
    result.FinalState = battle.BattleState();
    // False when the loop stopped on a time limit. With the default of 3600 that is after 3600
    // seconds of game time or 7200 of unscaled time, whichever comes first.
    result.Finished = over();
    result.Lives = battle.Lives();
    result.Money = battle.Money();
    // The battle counts waves from 0, so a current wave of 0 is reported as 1.
    result.WaveReached = battle.CurrentWave() + 1;
    result.Waves = static_cast<int>(level.Waves.size());
    result.EnemiesSpawned = tracer.Spawned();
    result.EnemiesKilled = tracer.Killed();
    result.EnemiesEscaped = tracer.Escaped();
    result.SkillUses = tracer.SkillUses();
    result.Strikes = tracer.Strikes();
    // Only this battle's win has a result to report; a lost battle leaves an earlier one as it was.
    if (result.FinalState == BattleState::BattleWin) {
        if (const std::optional<LevelStatsData> stored = StoredResult(level)) {
            result.Scores = stored->Scores;
            result.Reward = stored->MoneyReward;
        }
    }
    // This is the player's saved money, not the money spent in battle: 500 before and 620 now
    // gives 120.
    result.Paid = PlayerMoney() - moneyBefore;
    result.Report = battle.Report().ToJson();
    if (plan) {
        result.PlanDone = plan->Done();
        result.PlanSkipped = plan->Skipped();
    }
    // Frames and simulated time start at the readings taken above, but wall time starts in the
    // caller, so for Play it also covers writing the save and loading the scene.
    result.Frames = engine.GetTime().frameCount - firstFrame;
    result.SimulatedSeconds = engine.GetTime().time - firstTime;
    result.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Runs when the result is already complete, so money gained or frames stepped by the callback
    // do not show in it.
    if (options.AfterEnd) {
        options.AfterEnd(runtime);
    }
    return result;
}

} // namespace
