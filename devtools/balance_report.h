// The campaign's balance: every level played by each bot with each lab profile, as a table, and the rules a
// tuned campaign keeps: doing nothing never wins a level, and the greedy bot with the whole lab wins every
// one.
#pragma once

#include "devtools/battle_sim.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct BalanceRow {
    SimBot Bot = SimBot::Idle;
    std::string Lab; // "none" or "all"
    BattleSimResult Result;
};

class BalanceReport {
public:
    // Plays every level of the content's campaign (or only `levels` when given) with {idle, greedy} x lab
    // {none, all}, each battle in a save of its own. `progress` hears of every finished battle.
    static BalanceReport Run(const std::filesystem::path& contentFolder, std::uint64_t seed,
                             const std::vector<std::string>& levels = {},
                             const std::function<void(const BalanceRow&)>& progress = {});

    const std::vector<BalanceRow>& Rows() const { return _rows; }
    // Each broken rule, e.g. "level_03: idle wins with lab none"; empty when the campaign passes.
    std::vector<std::string> Problems() const;

    // One line per battle, aligned for a terminal.
    std::string Table() const;
    std::string Markdown() const;

private:
    std::vector<BalanceRow> _rows;
};
