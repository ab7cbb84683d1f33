// What the campaign bot buys in the lab between battles, and the buying itself through the lab screen.
//
// The rule: among the upgrades the lab would sell now (each group's next upgrade, at the player's level and
// within the money), take the cheapest, counting only the groups of the tower chains the bot has spent money
// on in its battles, the lab's main group (the one it shows first) and the player's skill group; a tie goes
// to the chain it spent more on, then to the lab's order. Buy, and choose again until nothing is left to buy.
// The bot so keeps its money for the towers it builds and never buys for a kind it leaves alone.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

class ContentPack;
class LabUpdatesManager;
class MainMenuTaps;
class UpdateData;
struct TowerParameters;

class LabShopper {
public:
    explicit LabShopper(const ContentPack& content) : _content(&content) {}

    // Adds a battle report's money spent per tower (its "spent" object) to the chains' tally.
    void AddSpending(const nlohmann::json& report);
    // The upgrade the rule picks now, or none.
    const UpdateData* Choose(const LabUpdatesManager& lab, int playerLevel, int money) const;
    // Buys through the lab screen while the rule picks something; the bought upgrades' ids, in order. Throws
    // std::runtime_error naming the upgrade when its purchase did not go through.
    std::vector<std::string> Shop(MainMenuTaps& menu);

private:
    const ContentPack* _content;
    std::map<const TowerParameters*, int> _spent; // by the chain's first tower
};
