// The campaign table and its verdict.
#include "autoplay/campaign_report.h"

#include "autoplay/text_table.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

// Turns the campaign's rows into text and judges them. The terminal and Markdown tables share one
// set of titles and cells and end with the same summary. The verdict is worked out again from the
// rows on each call, so it follows any change to them. Cells match titles by position alone: a
// column added to one must go in at the same place in the other.
const TableRow& CampaignTitles() {
    static const TableRow titles = {
        "level", "tries", "lab bought before", "result", "stars", "scores", "paid", "waited", "idle"};
    return titles;
}

std::vector<TableRow> CampaignCells(const std::vector<CampaignLevel>& levels) {
    std::vector<TableRow> cells;
    for (const CampaignLevel& level : levels) {
        // A level not won shows the result of its last try, or a dash when no try has been
        // recorded.
        const std::string result = level.Won ? (level.Tutorial ? "win (tutorial)" : "win")
                                             : (level.TryResults.empty() ? "-" : level.TryResults.back());
        // An empty value means the idle check has not run, so it is tested before the value is
        // read.
        const std::string idle = !level.IdleWins ? "-" : (*level.IdleWins ? "WINS" : "loses");
        cells.push_back({level.Level, std::to_string(level.Tries),
                         level.LabBought.empty() ? "-" : fmt::format("{}", fmt::join(level.LabBought, ", ")),
                         result, level.Won ? fmt::format("{:g}", level.Stars) : "-",
                         level.Won ? std::to_string(level.Scores) : "-",
                         level.Won ? std::to_string(level.Paid) : "-",
                         fmt::format("{:.0f} min", level.WaitedSeconds / 60.0), idle});
    }
    return cells;
}

} // namespace

bool CampaignReport::Finished() const {
    int won = 0;
    for (const CampaignLevel& level : Levels) {
        won += level.Won ? 1 : 0;
    }
    // Compares with the campaign's size, not the number of rows, because a run that stops early
    // has no rows for the later levels. A campaign of zero levels never counts as finished.
    return LevelsInCampaign > 0 && won == LevelsInCampaign;
}

std::vector<std::string> CampaignReport::Problems() const {
    std::vector<std::string> problems;
    for (const CampaignLevel& level : Levels) {
        if (!level.Won) {
            problems.push_back(fmt::format("{}: not won in {} tries ({})", level.Level, level.Tries,
                                           fmt::join(level.TryResults, "; ")));
        }
        // An idle check that has not run counts as no problem.
        if (level.IdleWins.value_or(false)) {
            problems.push_back(fmt::format(
                "{}: won by doing nothing (the idle bot wins it from the same save)", level.Level));
        }
    }
    // Reached with all rows won but too few of them: 3 won rows of 8 levels give "stopped after 3
    // of its 8 levels".
    if (problems.empty() && !Finished()) {
        problems.push_back(
            fmt::format("the campaign stopped after {} of its {} levels", Levels.size(), LevelsInCampaign));
    }
    return problems;
}

std::string CampaignReport::Summary() const {
    int tries = 0;
    int won = 0;
    std::size_t bought = 0;
    double waited = 0.0;
    for (const CampaignLevel& level : Levels) {
        tries += level.Tries;
        won += level.Won ? 1 : 0;
        bought += level.LabBought.size();
        waited += level.WaitedSeconds;
    }
    return fmt::format("{}: {} of {} levels won in {} tries (at most {} a level), {} lab upgrades bought, "
                       "{:.0f} minutes waited for energy",
                       Finished() ? "campaign finished" : "campaign NOT finished", won, LevelsInCampaign,
                       tries, MaxTries, bought, waited / 60.0);
}

std::string CampaignReport::Table() const {
    return AlignedTable(CampaignTitles(), CampaignCells(Levels)) + Summary() + "\n";
}

std::string CampaignReport::Markdown() const {
    return MarkdownTable(CampaignTitles(), CampaignCells(Levels)) + "\n" + Summary() + ".\n";
}
