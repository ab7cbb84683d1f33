// The battle record's JSON text: compact, members in declaration order, Pos as an object of x and y, floats
// in their shortest form, and an empty Data array for a battle without towers.
#include "services/level_weapons_data.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelWeaponsData, ABattleWithoutTowersGivesAnEmptyDataArray) {
    EXPECT_EQ(LevelWeaponsData{}.ToJson(),
              R"({"BonusMoney":0,"BonusLives":0,"X2DamageBuyCount":0,"X2SpeedBuyCount":0,)"
              R"("SupportDamageBuyCount":0,"SupportSlowBuyCount":0,"X2DamageUseCount":0,"X2SpeedUseCount":0,)"
              R"("SupportDamageUseCount":0,"SupportSlowUseCount":0,"TowersAnalyticData":{"Data":[]}})");
}

TEST(LevelWeaponsData, EveryCounterAndTowerIsWrittenInDeclarationOrder) {
    LevelWeaponsData data;
    data.BonusMoney = 1;
    data.BonusLives = 2;
    data.X2DamageBuyCount = 3;
    data.X2SpeedBuyCount = 4;
    data.SupportDamageBuyCount = 5;
    data.SupportSlowBuyCount = 6;
    data.X2DamageUseCount = 7;
    data.X2SpeedUseCount = 8;
    data.SupportDamageUseCount = 9;
    data.SupportSlowUseCount = 10;
    data.TowersAnalyticData.Data = {{"machine_gun_1", Vector2{3.0f, -2.0f}, 1},
                                    {"EMPTY", Vector2{0.1f, 2.5f}, 4}};
    EXPECT_EQ(data.ToJson(),
              R"({"BonusMoney":1,"BonusLives":2,"X2DamageBuyCount":3,"X2SpeedBuyCount":4,)"
              R"("SupportDamageBuyCount":5,"SupportSlowBuyCount":6,"X2DamageUseCount":7,"X2SpeedUseCount":8,)"
              R"("SupportDamageUseCount":9,"SupportSlowUseCount":10,"TowersAnalyticData":{"Data":[)"
              R"({"Id":"machine_gun_1","Pos":{"x":3.0,"y":-2.0},"Wave":1},)"
              R"({"Id":"EMPTY","Pos":{"x":0.1,"y":2.5},"Wave":4}]}})");
}

} // namespace
