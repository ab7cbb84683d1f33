// td balance: the whole campaign played by every bot with and without the lab, printed as a table; exits
// non-zero when doing nothing wins a level or the greedy bot with the whole lab loses one.
#include "app/commands.h"

#include "autoplay/balance_runner.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace {

struct BalanceArguments {
    std::vector<std::string> Levels;
    std::optional<std::string> Markdown;
};

int Balance(const GlobalOptions& options, const BalanceArguments& arguments) {
    const BalanceReport report = BalanceRunner::Run(
        options.ContentFolder(), options.Seed, arguments.Levels, [](const BalanceRow& row) {
            std::cerr << "balance: " << row.Result.Level << " " << BotName(row.Bot) << " lab " << row.Lab
                      << " done\n";
        });
    std::cout << report.Table();
    if (arguments.Markdown) {
        // Written whole to a temporary file first, so a failed write leaves the old table as it was.
        const std::filesystem::path target = *arguments.Markdown;
        const std::filesystem::path temporary = target.string() + ".tmp";
        {
            std::ofstream out(temporary);
            out << report.Markdown();
            if (!out.flush()) {
                throw std::runtime_error("balance: cannot write " + temporary.string());
            }
        }
        std::filesystem::rename(temporary, target);
    }
    const std::vector<std::string> problems = report.Problems();
    for (const std::string& problem : problems) {
        std::cerr << "balance: " << problem << "\n";
    }
    return problems.empty() ? 0 : 1;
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
    balance->callback([&options, &command, arguments] {
        command = [&options, arguments] { return Balance(options, *arguments); };
    });
}
