// The campaign's balance: every level played by each bot with each lab profile, as a table, and the rules a
// tuned campaign keeps: doing nothing never wins a level, and the greedy bot with the whole lab wins every
// one.
#pragma once

#include "autoplay/battle_sim.h"

#include <string>
#include <vector>

struct BalanceRow {
    SimBot Bot = SimBot::Idle;
    std::string Lab; // "none" or "all"
    BattleSimResult Result;
};

class BalanceReport {
public:
    BalanceReport() = default;
    explicit BalanceReport(std::vector<BalanceRow> rows) : _rows(std::move(rows)) {}

    const std::vector<BalanceRow>& Rows() const { return _rows; }
    // Each broken rule, e.g. "level_03: idle wins with lab none"; empty when the campaign passes.
    std::vector<std::string> Problems() const;

    // One line per battle, aligned for a terminal.
    std::string Table() const;
    std::string Markdown() const;

private:
    std::vector<BalanceRow> _rows;
};
