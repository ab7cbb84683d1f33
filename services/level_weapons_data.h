// The analytics record of what a won battle bought and used: bonuses, skill and support charges, and the
// towers placed, sent as one compact JSON text.
#pragma once

#include "services/towers_analytic_data.h"

#include <string>

struct LevelWeaponsData {
    int BonusMoney = 0;
    int BonusLives = 0;
    int X2DamageBuyCount = 0;
    int X2SpeedBuyCount = 0;
    int SupportDamageBuyCount = 0;
    int SupportSlowBuyCount = 0;
    int X2DamageUseCount = 0;
    int X2SpeedUseCount = 0;
    int SupportDamageUseCount = 0;
    int SupportSlowUseCount = 0;
    ::TowersAnalyticData TowersAnalyticData;

    // Members in declaration order, no spaces: {"BonusMoney":0,...,"TowersAnalyticData":{"Data":[...]}}.
    std::string ToJson() const;
};
