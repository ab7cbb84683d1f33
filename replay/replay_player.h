// Plays a recorded battle again headless, in a fresh data folder holding the recorded save: the battle is
// built with the recorded random state, the recorded input is fed in the frames it took effect in, and each
// recorded checkpoint is compared with the battle as it is then.
#pragma once

#include "replay/replay_file.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct ReplayOutcome {
    bool ContentMatches = true; // the content pack hashes as the recording's did
    int CheckpointsMatched = 0;
    std::int64_t FramesPlayed = 0;
    // The first checkpoint that differs: its frame and what differs.
    std::optional<std::int64_t> DifferingFrame;
    std::string Difference;

    bool Matches() const { return !DifferingFrame; }
};

class ReplayPlayer {
public:
    // Throws std::runtime_error when the level is not in the content or its battle does not come up.
    static ReplayOutcome Play(const ReplayFile& replay, const std::filesystem::path& contentFolder);
};
