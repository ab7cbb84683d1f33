// What a campaign run found: per level, in campaign order, the tries it took, the lab upgrades bought before
// them, the result and what the win scored; and the rules a tuned campaign keeps: every level is won within
// the tries allowed, and none is won by doing nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CampaignLevel {
    std::string Level;
    bool Tutorial = false; // played through the tutorial's pointers, not by the greedy bot
    int Tries = 0;
    std::vector<std::string> LabBought;  // upgrade ids bought since the level before was won, in buying order
    std::vector<std::string> TryResults; // one per try, e.g. "lose at wave 6/8"
    bool Won = false;
    float Stars = 0.0f; // as the level list shows them after the win
    int Scores = 0;
    int Paid = 0;                 // the money the win paid the player (no advert watched)
    double WaitedSeconds = 0.0;   // spent waiting for energy before its tries
    std::optional<bool> IdleWins; // the idle bot, from the save as it was before the first try
};

class CampaignReport {
public:
    std::vector<CampaignLevel> Levels;
    int MaxTries = 0;
    int LevelsInCampaign = 0;

    // Every level of the campaign was won.
    bool Finished() const;
    // Each broken rule, naming the level, e.g. "level_05: not won in 5 tries"; empty when the campaign holds.
    std::vector<std::string> Problems() const;

    // One line per level, aligned for a terminal, then the summary.
    std::string Table() const;
    std::string Markdown() const;
    std::string Summary() const;
};
