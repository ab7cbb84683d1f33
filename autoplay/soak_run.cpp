// The soak run: one GameRuntime, battle after battle through BattleSim::Play, with the figures taken from
// /proc/self/status (peak memory, reset per round through /proc/self/clear_refs) and from the running game.
#include "autoplay/soak_run.h"

#include "autoplay/battle_sim.h"
#include "autoplay/end_menu_taps.h"
#include "autoplay/lab_profile.h"
#include "autoplay/menu_taps.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "scenes/game_runtime.h"

#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/tween/tweens.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// The "VmHWM" (peak) or "VmRSS" (current) line of /proc/self/status, in kB; 0 where there is none.
std::int64_t MemoryKb(const std::string& field) {
    // Opened anew on each call, because the figures are produced when the file is read.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            // Skips the name and its colon; the extraction then passes over blanks and stops
            // before the unit, so "VmHWM:  51200 kB" gives 51200.
            std::istringstream value(line.substr(field.size() + 1));
            std::int64_t kb = 0;
            value >> kb;
            return kb;
        }
    }
    return 0;
}

// Starts a new peak at the current resident size; false where the system does not allow it.
bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Closed before the test: the write is buffered, and a refusal by the system may only show
    // once it is flushed.
    clear.close();
    return static_cast<bool>(clear);
}

// Adds up active and disabled lists alike, so an object that merely moves from one to the other
// leaves the total unchanged and a difference means objects were added or dropped.
std::size_t PooledObjects(const UnitsContainer& units) {
    std::size_t count = 0;
    // Pointers keep the lists from being copied into the braced list.
    for (const auto* list : {&units.EnemiesAirBallisticActive, &units.EnemiesAirBallisticDisable,
                             &units.EnemiesAirEnergyActive, &units.EnemiesAirEnergyDisable,
                             &units.EnemiesGroundBallisticActive, &units.EnemiesGroundBallisticDisable,
                             &units.EnemiesGroundEnergyActive, &units.EnemiesGroundEnergyDisable,
                             &units.EnemiesWaterBallisticActive, &units.EnemiesWaterBallisticDisable,
                             &units.EnemiesWaterEnergyActive, &units.EnemiesWaterEnergyDisable}) {
        count += list->size();
    }
    count += units.ExplosionActive.size() + units.ExplosionDisable.size() + units.EnemiesInfoActive.size() +
             units.EnemiesInfoDisable.size() + units.TowersActive.size() + units.TowersDisable.size() +
             units.TrailsActive.size() + units.TrailsDisable.size() +
             units.HitEnemyBonusEffectsActive.size() + units.HitEnemyBonusEffectsDisable.size() +
             units.RocketsActive.size() + units.RocketsDisable.size() + units.LasersActive.size() +
             units.LasersDisable.size();
    return count;
}

SoakCounts CountsNow(Engine& engine) {
    Scene& scene = *engine.ActiveScene();
    const Container* container = SceneContext::ForScene(scene);
    if (container == nullptr) {
        throw std::runtime_error("soak: the battle scene has no running scene context");
    }
    // The values go by position and must follow the field order of SoakCounts.
    return {EventManager::HandlerCount(), PooledObjects(container->Resolve<UnitsContainer>()),
            scene.ObjectCount(), Tweens::ActiveCount(), engine.RunningRoutineCount()};
}

std::string Describe(const SoakCounts& counts) {
    return fmt::format("{} handlers, {} pooled, {} scene objects, {} tweens, {} routines", counts.Handlers,
                       counts.Pooled, counts.SceneObjects, counts.Tweens, counts.Routines);
}

// Takes the maximum field by field, so the result can mix figures of different battles.
SoakCounts Largest(const SoakCounts& a, const SoakCounts& b) {
    return {std::max(a.Handlers, b.Handlers), std::max(a.Pooled, b.Pooled),
            std::max(a.SceneObjects, b.SceneObjects), std::max(a.Tweens, b.Tweens),
            std::max(a.Routines, b.Routines)};
}

} // namespace

SoakReport SoakRun::Run(const SoakOptions& options, std::ostream& out) {
    SoakReport report;
    std::vector<std::string> errors;
    // The listener holds a reference to the local errors, so it must be gone before they are. The
    // line is only a view and is copied into a string.
    Log::SetListener([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    // Takes the listener off on every way out, exceptions included. Being declared after errors it
    // is destroyed before them, and the runtime, declared later still, goes first while the
    // listener can still store a line.
    struct ListenerReset {
        ~ListenerReset() { Log::SetListener({}); }
    } listenerReset;

    GameRuntime runtime({options.DataFolder, options.ContentFolder, 1});
    std::vector<std::string> levels = options.Levels;
    if (levels.empty()) {
        for (const auto& level : runtime.Content().Campaign.Levels) {
            levels.push_back(level.Name);
        }
    }
    if (levels.empty()) {
        throw std::invalid_argument("soak: the campaign has no levels");
    }
    // The whole lab from the start: the lab reads the save once, when the first battle starts the services.
    BattleSimOptions battle;
    battle.Lab = LabProfile::Parse("all");

    std::map<std::string, SoakCounts> firstRound;
    // This first try settles the measure for the whole run: the resettable peak where it works,
    // otherwise the current resident size, so rounds are compared on the same figure.
    const bool peakResets = ResetPeakMemory();
    for (int index = 0; index < options.Battles; ++index) {
        // With 3 levels, index 7 is round 2 and level 1, both counted from 0.
        const int round = index / static_cast<int>(levels.size());
        const std::string& level = levels[index % levels.size()];
        // Opens the round's entry before Rounds.back() is used. Rounds grows nowhere else, so the
        // reference to the current round holds for the rest of the pass.
        if (index % levels.size() == 0) {
            report.Rounds.emplace_back();
            if (peakResets) {
                ResetPeakMemory();
            }
        }
        SoakRound& current = report.Rounds.back();
        battle.Level = level;
        // Seeds run from 1 and depend only on the battle's place in the run, so a repeated run
        // uses the same ones.
        battle.Seed = static_cast<std::uint64_t>(index) + 1;
        // Adding the round shifts the alternation: with two levels the bots go greedy, idle, then
        // idle, greedy, so each level meets both.
        battle.Bot = (round + index) % 2 == 0 ? SimBot::Greedy : SimBot::Idle;
        SoakCounts start;
        // Both callbacks capture locals of this pass by reference and are set again before each
        // Play, so neither is called with an earlier pass's variables.
        battle.AfterStart = [&start](GameRuntime& game) { start = CountsNow(game.GetEngine()); };
        Refusal left;
        battle.AfterEnd = [&left](GameRuntime& game) { left = LeaveThroughTheEndMenu(game.GetEngine()); };
        const BattleSimResult result = BattleSim::Play(runtime, battle);
        // Only the first battle passes the lab on.
        battle.Lab.reset();

        ++current.Battles;
        current.Won += result.FinalState == BattleState::BattleWin ? 1 : 0;
        current.Lost += result.FinalState == BattleState::BattleLose ? 1 : 0;
        // An unfinished battle is reported as such, and the outcome of leaving through the end
        // menu is looked at only for a finished one.
        if (!result.Finished) {
            report.Failures.push_back(fmt::format("battle {} ({}): did not end", index + 1, level));
        } else if (left) {
            report.Failures.push_back(fmt::format("battle {} ({}): {}", index + 1, level, *left));
        }
        current.Largest = Largest(current.Largest, start);
        // emplace stores the counts the first time a level is played and otherwise leaves the
        // stored ones alone, handing them back for comparison. The test is for equality, so a drop
        // fails as well as a rise.
        if (const auto [first, added] = firstRound.emplace(level, start); !added && first->second != start) {
            report.Failures.push_back(
                fmt::format("round {}, {}: {} at the battle's start, {} in the first round", round + 1, level,
                            Describe(start), Describe(first->second)));
        }
        // Read after every battle and kept as a maximum, which matters for the current size, as it
        // can fall again within the round.
        current.PeakMemoryKb = std::max(current.PeakMemoryKb, MemoryKb(peakResets ? "VmHWM" : "VmRSS"));

        // The last round may be short: 10 battles over 4 levels give rounds of 4, 4 and 2.
        const bool roundOver = (index + 1) % levels.size() == 0 || index + 1 == options.Battles;
        if (roundOver) {
            out << fmt::format("soak round {}: {} battles, {} won, {} lost, peak memory {} kB, largest at a "
                               "battle's start: {}\n",
                               round + 1, current.Battles, current.Won, current.Lost, current.PeakMemoryKb,
                               Describe(current.Largest));
            out.flush();
            const std::int64_t firstPeak = report.Rounds.front().PeakMemoryKb;
            // The first round is the yardstick and is not checked itself. At 200000 kB and a
            // growth of 0.05 the limit is 210000 kB, and only more than that fails. Where no
            // figure can be read both sides are 0 and the check passes.
            if (options.CheckMemory && round > 0 &&
                current.PeakMemoryKb >
                    static_cast<std::int64_t>(firstPeak * (1.0 + options.MaxMemoryGrowth))) {
                report.Failures.push_back(
                    fmt::format("round {}: peak memory {} kB, more than {:.0f}% above the "
                                "first round's {} kB",
                                round + 1, current.PeakMemoryKb, options.MaxMemoryGrowth * 100.0, firstPeak));
            }
        }
    }
    int won = 0;
    int lost = 0;
    for (const SoakRound& round : report.Rounds) {
        won += round.Won;
        lost += round.Lost;
    }
    // A single battle cannot be both won and lost, so the demand starts at two.
    if (options.Battles >= 2 && (won == 0 || lost == 0)) {
        report.Failures.push_back(
            fmt::format("{} battles won and {} lost: the run must both win and lose", won, lost));
    }
    // Error lines come after the failures of the battles, whichever was noticed first.
    for (const std::string& error : errors) {
        report.Failures.push_back("error line: " + error);
    }
    return report;
}
