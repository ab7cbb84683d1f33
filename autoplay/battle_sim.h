// One whole battle run headless through the real scenes and the real input path, for `td sim`, scenario tests
// and balance reports.
#pragma once

#include "autoplay/battle_plan.h"
#include "autoplay/lab_profile.h"
#include "autoplay/sim_bot.h"
#include "battle/battle_state.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

class GameRuntime;

struct BattleSimOptions {
    std::string Level; // level name, e.g. "level_01"
    std::uint64_t Seed = 1;
    int Speed = 1;                    // 1 or 2: the HUD's double-speed toggle is pressed for 2
    std::filesystem::path DataFolder; // the save the battle runs against
    std::filesystem::path ContentFolder;
    std::optional<std::filesystem::path> InputScript; // scripted input from the battle's first frame
    bool PressStartWave = true;          // tap the HUD's start-wave button; off when the input script does it
    double MaxSimulatedSeconds = 3600.0; // a battle still running after this is reported as unfinished
    std::optional<BattlePlan> Plan;      // carried out through taps; takes the place of the bot
    SimBot Bot = SimBot::Idle;
    std::optional<LabProfile> Lab; // written into the save before the game starts; none leaves it as it is
    // Runs once the battle scene is up, before any bot, plan or input acts.
    std::function<void(GameRuntime&)> AfterStart;
    // Runs once the battle is over (or the run is cut short), with the game still running, so a scenario can
    // go on from the end of the battle: press the end menu's buttons.
    std::function<void(GameRuntime&)> AfterEnd;
};

struct BattleSimResult {
    std::string Level;
    BattleState FinalState = BattleState::BattleLoad;
    bool Finished = false;
    int Lives = 0;
    int Money = 0;
    int WaveReached = 0; // counted from 1
    int Waves = 0;
    int EnemiesSpawned = 0;
    int EnemiesKilled = 0;
    int EnemiesEscaped = 0;
    int SkillUses = 0; // skills started and air strikes called
    int Strikes = 0;
    std::optional<int> Scores; // of the level's stored result after a win
    std::optional<int> Reward; // the stored result's money reward of this win, after any repeat-win reduction
    int Paid = 0;     // player money the battle paid (the win menu's share while an advert is offered)
    int PlanDone = 0; // plan actions carried out and skipped
    int PlanSkipped = 0;
    std::int64_t Frames = 0;
    double SimulatedSeconds = 0.0;
    double WallSeconds = 0.0;
    nlohmann::json Report; // the battle's report: damage and kills per tower, leaks, money spent by kind

    nlohmann::json ToJson() const;
};

class BattleSim {
public:
    // Throws std::invalid_argument for an unknown level or speed, a plan naming an unknown tower or a lab
    // profile naming an unknown upgrade; std::runtime_error when the battle scene does not come up. With a
    // trace stream, writes one line per battle event and per plan or bot action.
    static BattleSimResult Run(const BattleSimOptions& options, std::ostream* trace = nullptr);
    // The same battle in a game that is already running (its data and content folders; those of `options`
    // are not used), so battles can follow one another in one process. A lab profile is written into the
    // save as in Run, but the lab reads the save once, when the first battle starts the game's services.
    static BattleSimResult Play(GameRuntime& runtime, const BattleSimOptions& options,
                                std::ostream* trace = nullptr);
    // The battle a player has entered through the level list, its scene up and its first wave not started:
    // the level is the one the scene switcher loaded (options.Level and options.Lab are not used, and the
    // save is left as it is).
    static BattleSimResult PlayEntered(GameRuntime& runtime, const BattleSimOptions& options,
                                       std::ostream* trace = nullptr);
};
