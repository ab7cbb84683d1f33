// td balance: the whole campaign played by every bot with and without the lab, printed as a table; exits
// non-zero when doing nothing wins a level or the greedy bot with the whole lab loses one. With --campaign, a
// new player's campaign played in order through the menus instead, exiting non-zero when a level is not won
// within the tries allowed or is won by doing nothing.
#include "app/commands.h"

#include "autoplay/balance_runner.h"
#include "autoplay/campaign_runner.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

struct BalanceArguments {
    std::vector<std::string> Levels;
    std::optional<std::string> Markdown;
    bool Campaign = false;
};

// Written whole to a temporary file first, so a failed write leaves the old table as it was.
void WriteMarkdown(const std::filesystem::path& target, const std::string& text) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary);
        out << text;
        if (!out.flush()) {
            throw std::runtime_error("balance: cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, target);
}

int Report(const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) {
        std::cerr << "balance: " << problem << "\n";
    }
    return problems.empty() ? 0 : 1;
}

int Campaign(const GlobalOptions& options, const BalanceArguments& arguments) {
    CampaignOptions campaign;
    campaign.ContentFolder = options.ContentFolder();
    campaign.Seed = options.Seed;
    campaign.Progress = [](const std::string& line) { std::cerr << "campaign: " << line << "\n"; };
    const CampaignReport report = CampaignRunner::Run(campaign);
    std::cout << report.Table();
    if (arguments.Markdown) {
        WriteMarkdown(*arguments.Markdown, report.Markdown());
    }
    return Report(report.Problems());
}

int Balance(const GlobalOptions& options, const BalanceArguments& arguments) {
    if (arguments.Campaign) {
        if (!arguments.Levels.empty()) {
            throw std::invalid_argument(
                "balance: --campaign plays the whole campaign in order; drop --level");
        }
        return Campaign(options, arguments);
    }
    const BalanceReport report = BalanceRunner::Run(
        options.ContentFolder(), options.Seed, arguments.Levels, [](const BalanceRow& row) {
            std::cerr << "balance: " << row.Result.Level << " " << BotName(row.Bot) << " lab " << row.Lab
                      << " done\n";
        });
    std::cout << report.Table();
    if (arguments.Markdown) {
        WriteMarkdown(*arguments.Markdown, report.Markdown());
    }
    return Report(report.Problems());
}

} // namespace

void AddBalanceCommand(CLI::App& app, const GlobalOptions& options, std::function<int()>& command) {
    auto arguments = std::make_shared<BalanceArguments>();
    CLI::App* balance =
        app.add_subcommand("balance", "Play every level with the idle and greedy bots (lab none and all) and "
                                      "the greedy bot without its abilities (lab all); print the table");
    balance->add_option("--level", arguments->Levels, "Only these levels (repeatable)")->type_name("NAME");
    balance->add_option("--markdown", arguments->Markdown, "Also write the table as Markdown to FILE")
        ->type_name("FILE");
    balance->add_flag(
        "--campaign", arguments->Campaign,
        fmt::format(
            "Play a new player's campaign from an empty save instead: the tutorial, then every level in "
            "order through the level list with the greedy bot, lab upgrades bought between battles, "
            "energy waited for; fails when a level is not won in {} tries or the idle bot wins it from "
            "the same save",
            CampaignRunner::MaxTries));
    balance->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Balance(options, *arguments); };
    });
}
