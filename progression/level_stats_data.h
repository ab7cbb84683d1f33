// The stored result of a won level; HashCode 0 stands for "no record".
#pragma once

#include <string>

struct LevelStatsData {
    int HashCode = 0;
    int Lives = 0;
    int LivesTotal = 0;
    int MoneyLevel = 0;
    int MoneyReward = 0;
    int Scores = 0;
    bool IsNewLevel = false;
    std::string LeaderboardId;

    bool operator==(const LevelStatsData&) const = default;
};
