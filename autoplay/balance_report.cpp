// The balance table and its verdict.
#include "autoplay/balance_report.h"

#include "autoplay/text_table.h"

#include <fmt/format.h>

#include <functional>

namespace {

// Turns the results of simulated battles into a table and a list of balance problems. A single
// list of columns supplies both the titles and the cells, so adding or moving an entry there
// changes the plain and the Markdown table alike and keeps headings above their values. Problems
// works on the rows themselves, not on the table's text, so changing a column does not affect the
// verdict.
struct Column {
    const char* Title;
    std::function<std::string(const BalanceRow&)> Cell;
};

const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = {
        {"level", [](const BalanceRow& row) { return row.Result.Level; }},
        {"bot", [](const BalanceRow& row) { return std::string(BotName(row.Bot)); }},
        {"lab", [](const BalanceRow& row) { return row.Lab; }},
        {"result",
         [](const BalanceRow& row) {
             // Finished is tested first, so a battle cut short shows "unfinished" whatever its
             // final state says; a finished one that is not a win counts as "lose".
             return row.Result.Finished
                        ? std::string(row.Result.FinalState == BattleState::BattleWin ? "win" : "lose")
                        : std::string("unfinished");
         }},
        {"lives", [](const BalanceRow& row) { return std::to_string(row.Result.Lives); }},
        {"scores",
         [](const BalanceRow& row) { return row.Result.Scores ? std::to_string(*row.Result.Scores) : "-"; }},
        {"waves",
         [](const BalanceRow& row) {
             return fmt::format("{}/{}", row.Result.WaveReached, row.Result.Waves);
         }},
        {"killed",
         [](const BalanceRow& row) {
             return fmt::format("{}/{}", row.Result.EnemiesKilled, row.Result.EnemiesSpawned);
         }},
        {"money", [](const BalanceRow& row) { return std::to_string(row.Result.Money); }},
        {"skills", [](const BalanceRow& row) { return std::to_string(row.Result.SkillUses); }},
        {"strikes", [](const BalanceRow& row) { return std::to_string(row.Result.Strikes); }},
        {"seconds", [](const BalanceRow& row) { return fmt::format("{:.0f}", row.Result.SimulatedSeconds); }},
    };
    return columns;
}

// An unfinished battle is not a win, so a greedy run with the whole lab that never ends is
// reported as a problem too.
bool Won(const BalanceRow& row) {
    return row.Result.Finished && row.Result.FinalState == BattleState::BattleWin;
}

TableRow BalanceTitles() {
    TableRow titles;
    for (const Column& column : Columns()) {
        titles.emplace_back(column.Title);
    }
    return titles;
}

std::vector<TableRow> BalanceCells(const std::vector<BalanceRow>& rows) {
    std::vector<TableRow> cells;
    for (const BalanceRow& row : rows) {
        // The reference stays valid while the line is filled, because cells grows again only on
        // the next pass.
        TableRow& line = cells.emplace_back();
        for (const Column& column : Columns()) {
            line.push_back(column.Cell(row));
        }
    }
    return cells;
}

} // namespace

// An empty list means that no rule was broken. Rows of bots other than idle and greedy appear in
// the table but are not judged here.
std::vector<std::string> BalanceReport::Problems() const {
    std::vector<std::string> problems;
    for (const BalanceRow& row : _rows) {
        // Doing nothing must not win with any lab profile, so the lab is named in the message but
        // not tested.
        if (row.Bot == SimBot::Idle && Won(row)) {
            problems.push_back(fmt::format("{}: idle wins with lab {}", row.Result.Level, row.Lab));
        }
        // Greedy is held to a win only with the profile named exactly "all"; a loss with a weaker
        // lab is no problem.
        if (row.Bot == SimBot::Greedy && row.Lab == "all" && !Won(row)) {
            problems.push_back(
                fmt::format("{}: greedy with the whole lab does not win (lives {}, wave {}/{})",
                            row.Result.Level, row.Result.Lives, row.Result.WaveReached, row.Result.Waves));
        }
    }
    return problems;
}

std::string BalanceReport::Table() const {
    return AlignedTable(BalanceTitles(), BalanceCells(_rows));
}

std::string BalanceReport::Markdown() const {
    return MarkdownTable(BalanceTitles(), BalanceCells(_rows));
}
