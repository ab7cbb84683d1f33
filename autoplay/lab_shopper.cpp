// The lab rule over the catalogue's groups, and the purchases through MainMenuTaps.
#include "autoplay/lab_shopper.h"

#include "autoplay/main_menu_taps.h"
#include "core/content_pack.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"
#include "progression/update_data.h"
#include "progression/update_database_settings.h"
#include "towers/tower_parameters.h"

#include "platform/di/project_context.h"

#include <stdexcept>

// Money spent in battles steers which lab upgrades are bought. AddSpending adds a report's sums to
// _spent under each tower's group main, Choose picks the next purchase from those totals, and Shop
// buys until Choose finds nothing. Reports therefore have to be added before shopping.
void LabShopper::AddSpending(const nlohmann::json& report) {
    const auto spent = report.find("spent");
    if (spent == report.end() || !spent->is_object()) {
        return;
    }
    for (const auto& [id, money] : spent->items()) {
        for (const auto& tower : _content->Towers.Templates()) {
            if (tower->Id == id) {
                if (const TowerParameters* main = _content->Towers.GetTowerGroupMain(tower->HashCode)) {
                    _spent[main] += money.get<int>();
                }
                break;
            }
        }
    }
}

const UpdateData* LabShopper::Choose(const LabUpdatesManager& lab, int playerLevel, int money) const {
    const UpdateData* best = nullptr;
    int bestSpent = 0;
    for (const UpdateDatabaseSettings& group : _content->Updates.Updates) {
        const auto spent = _spent.find(group.TowerGroupMain);
        const int groupSpent = spent == _spent.end() ? 0 : spent->second;
        // A tower group that is not a main group is passed over until money has gone into its
        // towers; groups tied to no tower are always considered.
        if (group.TowerGroupMain && !group.IsMainGroup && groupSpent == 0) {
            continue;
        }
        for (const auto& update : group.Updates) {
            if (!update->Setting.IsEnable || lab.IsBuyed(update->HashCode)) {
                continue;
            }
            // Only a group's first upgrade still to buy is on sale.
            if (lab.CanBuy(*update, playerLevel, money) &&
                (!best || update->Setting.Price < best->Setting.Price ||
                 (update->Setting.Price == best->Setting.Price && groupSpent > bestSpent))) {
                best = update.get();
                bestSpent = groupSpent;
            }
            break;
        }
    }
    return best;
}

std::vector<std::string> LabShopper::Shop(MainMenuTaps& menu) {
    const Container& project = ProjectContext::EnsureStarted();
    const LabUpdatesManager& lab = project.Resolve<LabUpdatesManager>();
    const PlayerManager& player = project.Resolve<PlayerManager>();
    std::vector<std::string> bought;
    // Level and money are read anew each round, as a purchase can change what is affordable.
    while (const UpdateData* update = Choose(lab, player.Level(), player.Money())) {
        // A refusal ends the run with an exception, since Choose would otherwise offer the same
        // upgrade again.
        if (const Refusal refused = menu.BuyUpgrade(*update)) {
            throw std::runtime_error("campaign: buying " + update->Setting.Id + " in the lab: " + *refused);
        }
        bought.push_back(update->Setting.Id);
    }
    return bought;
}
