// Plays the campaign for the balance report: every level with {idle, greedy} x lab {none, all}, and the
// greedy bot with the whole lab but towers only (no skills or air support), each battle in a save of its own.
#pragma once

#include "autoplay/balance_report.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class BalanceRunner {
public:
    // Every level of the content's campaign, or only `levels` when given; `progress` hears of every finished
    // battle. Throws what BattleSim::Run throws, e.g. for an unknown level.
    static BalanceReport Run(const std::filesystem::path& contentFolder, std::uint64_t seed,
                             const std::vector<std::string>& levels = {},
                             const std::function<void(const BalanceRow&)>& progress = {});
};
