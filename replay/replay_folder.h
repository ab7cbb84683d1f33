// The data folder's replays/: the last battles recorded (numbered, oldest removed beyond a limit) and the
// ones the player saved by name, which are never removed.
#pragma once

#include "replay/replay_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class ReplayFolder {
public:
    static constexpr std::size_t DefaultKeep = 10;
    static constexpr const char* Extension = ".tdreplay";

    explicit ReplayFolder(std::filesystem::path folder, std::size_t keep = DefaultKeep)
        : _folder(std::move(folder)), _keep(keep) {}

    const std::filesystem::path& Path() const { return _folder; }
    // Writes the replay as the newest recorded battle ("battle-000042-level_01.tdreplay") and removes the
    // oldest recorded ones beyond the limit. Returns the file written.
    std::filesystem::path AddRecorded(const ReplayFile& replay) const;
    // Writes the replay under a name of its own ("saved-20261225-091530-level_01.tdreplay"), kept until the
    // player deletes it.
    std::filesystem::path SaveNamed(const ReplayFile& replay, const std::string& stamp) const;
    // The recorded battles, oldest first.
    std::vector<std::filesystem::path> Recorded() const;

private:
    std::filesystem::path _folder;
    std::size_t _keep;
};
