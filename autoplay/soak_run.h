// Battles back to back in one running game, for the soak run: rounds over the campaign's levels, each battle
// played by the greedy bot with the whole lab or left to the idle bot in turn, so every round has wins and
// losses. Per round it gives the process's peak memory and, at each battle's start, the event bus's handlers,
// the pooled battle objects, the scene's objects, the live tweens and the running routines; it fails when
// memory grows after the first round, when a count at a level's start differs from that level's in the first
// round, or on any error line of the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct SoakOptions {
    std::filesystem::path DataFolder; // a save of the run's own
    std::filesystem::path ContentFolder;
    int Battles = 100;
    std::vector<std::string> Levels; // in campaign order; empty for every level of the campaign
    double MaxMemoryGrowth = 0.05;   // of a later round's peak over the first round's
    // Off where the allocator keeps freed memory on purpose (AddressSanitizer's quarantine): the figures are
    // still printed.
    bool CheckMemory = true;
};

// What a battle's start holds once the battle scene is up.
struct SoakCounts {
    std::size_t Handlers = 0;
    std::size_t Pooled = 0;
    std::size_t SceneObjects = 0;
    int Tweens = 0;
    std::size_t Routines = 0;

    bool operator==(const SoakCounts&) const = default;
};

struct SoakRound {
    int Battles = 0;
    int Won = 0;
    int Lost = 0;
    std::int64_t PeakMemoryKb = 0; // the process's peak resident memory during the round
    SoakCounts Largest;            // the largest counts at a battle's start in the round
};

struct SoakReport {
    std::vector<SoakRound> Rounds;
    std::vector<std::string> Failures; // empty when the run held
};

class SoakRun {
public:
    // Prints one line per round to `out`. Throws what BattleSim::Play throws (an unknown level, a battle
    // scene that does not come up).
    static SoakReport Run(const SoakOptions& options, std::ostream& out);
};
