// Balance runs: the battles are played one after another through BattleSim.
#include "autoplay/balance_runner.h"

#include "autoplay/lab_profile.h"
#include "autoplay/scratch_folder.h"
#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"

#include <string_view>

// Builds the rows the balance report judges, one battle per row in nested order: level, then bot,
// then lab. A level gives five rows: two idle, two greedy and one for greedy with towers only. The
// battles run one after another, and an exception from any of them ends the whole run with no
// report.
BalanceReport BalanceRunner::Run(const std::filesystem::path& contentFolder, std::uint64_t seed,
                                 const std::vector<std::string>& levels,
                                 const std::function<void(const BalanceRow&)>& progress) {
    std::vector<std::string> names = levels;
    if (names.empty()) {
        for (const EnemyLevelDatabaseSettings& level : ContentPack::Load(contentFolder).Campaign.Levels) {
            names.push_back(level.Name);
        }
    }
    std::vector<BalanceRow> rows;
    for (const std::string& name : names) {
        for (SimBot bot : {SimBot::Idle, SimBot::Greedy, SimBot::GreedyTowers}) {
            for (const char* lab : {"none", "all"}) {
                // Without the lab there is no ability to leave out.
                if (bot == SimBot::GreedyTowers && std::string_view(lab) == "none") {
                    continue;
                }
                // Created inside the innermost loop, so the lab profile and winnings one battle
                // saves cannot reach the next.
                ScratchFolder data;
                BattleSimOptions options;
                options.Level = name;
                options.Seed = seed;
                options.DataFolder = data.Path();
                options.ContentFolder = contentFolder;
                options.Bot = bot;
                options.Lab = LabProfile::Parse(lab);
                BalanceRow row{bot, lab, BattleSim::Run(options)};
                if (progress) {
                    // Called before the row is moved into the list, since afterwards its strings
                    // and result would be gone.
                    progress(row);
                }
                rows.push_back(std::move(row));
            }
        }
    }
    return BalanceReport(std::move(rows));
}
