// The JSON text of a battle's weapons record.
#include "services/level_weapons_data.h"

#include <nlohmann/json.hpp>

std::string LevelWeaponsData::ToJson() const {
    nlohmann::ordered_json towers = nlohmann::ordered_json::array();
    for (const TowerAnalyticData& tower : TowersAnalyticData.Data) {
        nlohmann::ordered_json entry;
        entry["Id"] = tower.Id;
        entry["Pos"] = {{"x", tower.Pos.x}, {"y", tower.Pos.y}};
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
