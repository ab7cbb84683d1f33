// One recorded battle: what it was played with (level, seed and the random generator where the battle
// began, the content pack's hash, the game's version and commit, the screen, the save) and what happened
// (the input events by frame as they took effect, the screen's size changes, and a checkpoint of the battle
// state every 60 frames and at its end). Stored as JSON; the format is in docs/replay_format.md.
#pragma once

#include "replay/battle_checkpoint.h"

#include "platform/input/input_event.h"
#include "platform/store/key_value_store.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ReplayFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordedInput {
    std::int64_t Frame = 0; // the frame step it took effect in, counted from the battle's build
    InputEvent Event;
};

struct ScreenChange {
    std::int64_t Frame = 0; // in effect from this frame on
    int Width = 0;
    int Height = 0;
};

struct ReplayFile {
    static constexpr const char* Format = "td-replay";
    static constexpr int Version = 1;
    // A checkpoint is taken every this many frames, from frame 0.
    static constexpr int CheckpointFrames = 60;

    std::string Level;
    std::uint64_t Seed = 0;
    std::array<std::uint32_t, 4> RandomState{};
    std::string ContentHash;
    std::string GameVersion;
    std::string Commit;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    std::string Language;           // the data folder's language code; empty for the default
    std::optional<Vector2> Pointer; // where pointer 0 was when the battle began, if it had been seen
    std::vector<KeyValueStore::Row> Save;
    std::vector<RecordedInput> Events;
    std::vector<ScreenChange> ScreenChanges;
    std::vector<BattleCheckpoint> Checkpoints;
    std::int64_t Frames = 0; // frames recorded
    bool Finished = false;   // the battle was won or lost within them

    nlohmann::json ToJson() const;
    // Throws ReplayFileError naming `source` and what is wrong: not JSON, another format, a newer version, a
    // missing or malformed field, frames out of order, or text changed after it was written.
    static ReplayFile FromJson(const nlohmann::json& json, const std::string& source);
    static ReplayFile Load(const std::filesystem::path& path);
    // The checksum of a replay's JSON: FNV-1a of its text without the "checksum" member.
    static std::string Checksum(nlohmann::json body);
    // Written to a temporary file beside it and renamed, so a crash never leaves half a replay.
    void Write(const std::filesystem::path& path) const;
};

// The commit the build was configured from ("unknown" outside a git checkout).
const char* BuildCommit();
