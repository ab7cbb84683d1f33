// A new player's whole campaign played through the real game, from an empty data folder: the tutorial walked
// by its pointers, then each level in order chosen in the level list and started with the play button,
// played by the greedy bot through the battle's real controls, and left through the end menu; between
// battles the lab screen buys upgrades with the rewards (LabShopper's rule). A lost level is tried again, up
// to MaxTries times; a player without energy waits for it on the campaign's own clock. Afterwards each level
// is played once more by the idle bot from the save as it was before the level's first try.
#pragma once

#include "autoplay/campaign_report.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct CampaignOptions {
    std::filesystem::path ContentFolder;
    std::uint64_t Seed = 1;
    // Hears one line per try and per idle check, as they finish.
    std::function<void(const std::string&)> Progress;
};

class CampaignRunner {
public:
    // Tries a level gets before the campaign counts as not finishable.
    static constexpr int MaxTries = 5;

    // Throws std::runtime_error when the game does not let the player go on as expected (a tap that does not
    // take, a battle that never ends, a tutorial that stalls), saying where.
    static CampaignReport Run(const CampaignOptions& options);
};
