// Records every battle of a running game: from the frame its scene is built, the input events as they take
// effect, the screen's size changes and a checkpoint every 60 frames, until it is won, lost or left. Each
// recording goes to the data folder's replays/ (the last ten kept); F9 saves the current one by name.
#pragma once

#include "replay/replay_file.h"
#include "replay/replay_folder.h"

#include "platform/engine/engine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class GameRuntime;
class EnemyLevelDatabaseSettings;

class BattleRecorder {
public:
    struct Options {
        std::filesystem::path DataFolder;    // its replays/ keeps the recordings; its language is recorded
        std::filesystem::path ContentFolder; // hashed once, at the start
        std::uint64_t Seed = 1;
        // Every finished recording is also written here (td sim --record), replaced by the next one.
        std::optional<std::filesystem::path> AlsoWriteTo;
        // Told of each file written, and of the F9 copy; the caller says where.
        std::function<void(const std::filesystem::path&, bool byRequest)> Written;
    };

    BattleRecorder(GameRuntime& runtime, Options options);
    // Ends and writes a recording still under way: a battle left by closing the game.
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    bool Recording() const { return _active.has_value(); }
    // Writes the battle under way, or else the last one recorded, under a name of its own in replays/.
    // Returns the file, or nothing when no battle was recorded yet.
    std::optional<std::filesystem::path> SaveCurrent();
    // The last recording ended, if any.
    const std::optional<ReplayFile>& Last() const { return _last; }

private:
    struct Active {
        ReplayFile Replay;
        std::string SceneName;
        std::int64_t StartFrame = 0;
        int Width = 0;
        int Height = 0;
    };

    void OnBattleBuild(const EnemyLevelDatabaseSettings& level);
    void BeforeUpdate();
    void AtEndOfFrame();
    std::int64_t BattleFrame() const;
    void TakeCheckpoint(std::int64_t frame);
    // Ends the recording with its last frame and writes it.
    void Finish(std::int64_t lastFrame, bool finished);
    void Write(const ReplayFile& replay);

    GameRuntime& _runtime;
    Engine& _engine;
    Options _options;
    std::string _contentHash;
    ReplayFolder _folder;
    std::optional<Active> _active;
    std::optional<ReplayFile> _last;
    Engine::HookId _beforeUpdate = 0;
    Engine::HookId _endOfFrame = 0;
};
