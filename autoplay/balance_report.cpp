// The balance table and its verdict.
#include "autoplay/balance_report.h"

#include <fmt/format.h>

#include <functional>

namespace {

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

bool Won(const BalanceRow& row) {
    return row.Result.Finished && row.Result.FinalState == BattleState::BattleWin;
}

} // namespace

std::vector<std::string> BalanceReport::Problems() const {
    std::vector<std::string> problems;
    for (const BalanceRow& row : _rows) {
        if (row.Bot == SimBot::Idle && Won(row)) {
            problems.push_back(fmt::format("{}: idle wins with lab {}", row.Result.Level, row.Lab));
        }
        if (row.Bot == SimBot::Greedy && row.Lab == "all" && !Won(row)) {
            problems.push_back(
                fmt::format("{}: greedy with the whole lab does not win (lives {}, wave {}/{})",
                            row.Result.Level, row.Result.Lives, row.Result.WaveReached, row.Result.Waves));
        }
    }
    return problems;
}

std::string BalanceReport::Table() const {
    std::vector<std::size_t> widths;
    for (const Column& column : Columns()) {
        std::size_t width = std::string_view(column.Title).size();
        for (const BalanceRow& row : _rows) {
            width = std::max(width, column.Cell(row).size());
        }
        widths.push_back(width);
    }
    std::string out;
    auto line = [&](const std::function<std::string(std::size_t)>& cell) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            out += fmt::format("{:<{}}", cell(i), widths[i] + (i + 1 < widths.size() ? 2 : 0));
        }
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        out += '\n';
    };
    line([](std::size_t i) { return std::string(Columns()[i].Title); });
    for (const BalanceRow& row : _rows) {
        line([&](std::size_t i) { return Columns()[i].Cell(row); });
    }
    return out;
}

std::string BalanceReport::Markdown() const {
    std::string out = "|";
    std::string rule = "|";
    for (const Column& column : Columns()) {
        out += fmt::format(" {} |", column.Title);
        rule += " --- |";
    }
    out += "\n" + rule + "\n";
    for (const BalanceRow& row : _rows) {
        out += "|";
        for (const Column& column : Columns()) {
            out += fmt::format(" {} |", column.Cell(row));
        }
        out += "\n";
    }
    return out;
}
