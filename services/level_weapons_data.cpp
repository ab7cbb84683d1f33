// The JSON text of a battle's weapons record.
#include "services/level_weapons_data.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <string>

namespace {

// A float as the shortest text that reads back as the same float, with ".0" kept on whole numbers: "3.0",
// "0.1", never the widened double's "0.10000000149011612".
double JsonFloat(float value) {
    const std::string text = fmt::format("{}", value);
    double widened = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), widened);
    return widened;
}

} // namespace

std::string LevelWeaponsData::ToJson() const {
    nlohmann::ordered_json towers = nlohmann::ordered_json::array();
    for (const TowerAnalyticData& tower : TowersAnalyticData.Data) {
        nlohmann::ordered_json entry;
        entry["Id"] = tower.Id;
        entry["Pos"] = {{"x", JsonFloat(tower.Pos.x)}, {"y", JsonFloat(tower.Pos.y)}};
        entry["Wave"] = tower.Wave;
        towers.push_back(std::move(entry));
    }
    nlohmann::ordered_json json;
    json["BonusMoney"] = BonusMoney;
    json["BonusLives"] = BonusLives;
    json["X2DamageBuyCount"] = X2DamageBuyCount;
    json["X2SpeedBuyCount"] = X2SpeedBuyCount;
    json["SupportDamageBuyCount"] = SupportDamageBuyCount;
    json["SupportSlowBuyCount"] = SupportSlowBuyCount;
    json["X2DamageUseCount"] = X2DamageUseCount;
    json["X2SpeedUseCount"] = X2SpeedUseCount;
    json["SupportDamageUseCount"] = SupportDamageUseCount;
    json["SupportSlowUseCount"] = SupportSlowUseCount;
    json["TowersAnalyticData"]["Data"] = std::move(towers);
    return json.dump();
}
