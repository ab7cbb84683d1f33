// Which lab upgrades the player's profile holds for a scripted battle: none, the whole catalogue, or the ones
// a JSON file lists. Written into the save under the keys the lab reads, before the game starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class UpdatesDatabaseSettings;

class LabProfile {
public:
    enum class Kind { None, All, List };

    // "none", "all", or the path of a JSON file: {"updates": ["machine_gun_1_DamageInc_0", ...],
    // "playerLevel": 4} (playerLevel optional). Throws std::invalid_argument for a file that cannot be read
    // or does not follow that form.
    static LabProfile Parse(const std::string& value);

    Kind GetKind() const { return _kind; }
    const std::vector<std::string>& UpdateIds() const { return _updateIds; }

    // Stores the bought upgrades (UPDATES_LIST) and a player level at which all of them apply
    // (PLAYER_LEVEL): at least `campaignPlayerLevel`, the level a player has on reaching the battle, and at
    // least the level every held upgrade and its group asks for. The store must be open. Throws
    // std::invalid_argument, before writing anything, for an id the catalogue does not have.
    void Write(const UpdatesDatabaseSettings& catalogue, int campaignPlayerLevel) const;

private:
    Kind _kind = Kind::None;
    std::string _source; // the file, for errors
    std::vector<std::string> _updateIds;
    std::optional<int> _playerLevel;
};
