// A scripted battle plan: actions keyed by wave or by simulated time (build, upgrade, sell, downgrade, the
// early wave call, speed, pause), read from JSON. The format is in docs/plan_script.md.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TowerGroupsDatabase;

struct PlanAction {
    enum class Kind { Build, Upgrade, Sell, Downgrade, CallWave, Speed, Pause };

    Kind What = Kind::Build;
    std::optional<int> Wave;    // due once this wave (from 1) is current
    std::optional<double> Time; // due once this many simulated seconds have passed since the battle came up
    int Tile = -1;              // build, upgrade, sell, downgrade: index into the level's tiles
    std::string Tower;          // build, upgrade
    int Speed = 1;              // speed: 1 or 2
    double PauseSeconds = 0.0;  // pause: real seconds before play resumes

    // "build machine_gun_1 on tile 2", for the trace.
    std::string Describe() const;
};

class BattlePlan {
public:
    // Throws std::invalid_argument naming the file, the entry and the field for anything off the format.
    static BattlePlan Load(const std::filesystem::path& file);
    static BattlePlan Parse(const std::string& json, const std::string& source);

    const std::vector<PlanAction>& Actions() const { return _actions; }
    // Throws std::invalid_argument for a tower the catalogue does not have, so a typing mistake is not
    // mistaken for a locked tower.
    void CheckTowers(const TowerGroupsDatabase& towers) const;

private:
    std::string _source;
    std::vector<PlanAction> _actions;
};
