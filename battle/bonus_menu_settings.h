// The in-battle bonus menu of one level: whether it is offered and its first prices in player money.
#pragma once

struct BonusMenuSettings {
    bool IsActive = true;
    int PriceMultiplier = 2;
    int BonusMoneyCount = 100;
    int BonusMoneyPrice = 25;
    int BonusLivesCount = 3;
    int BonusLivesPrice = 25;
    int BonusDamageX2Price = 25;
    int BonusSpeedX2Price = 25;
    int BonusSupportDamagePrice = 25;
    int BonusSupportSlowPrice = 25;
};
