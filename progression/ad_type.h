// The places an advert is offered. The names also go to analytics and serve as the source text of the money
// the bonus menu's adverts pay.
#pragma once

#include <cstdint>
#include <string_view>

enum class AdType : std::int32_t {
    Interstitial = 0,
    WinMenu = 1,
    LoseMenu = 2,
    ResetEnergy = 3,
    BonusMenuMoney = 4,
    BonusMenuLives = 5,
    BonusMenuDamageX2 = 6,
    BonusMenuSpeedX2 = 7,
    BonusMenuSupportDamage = 8,
    BonusMenuSupportSlow = 9,
};

constexpr std::string_view AdTypeName(AdType type) {
    switch (type) {
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::WinMenu:
        return "WinMenu";
    case AdType::LoseMenu:
        return "LoseMenu";
    case AdType::ResetEnergy:
        return "ResetEnergy";
    case AdType::BonusMenuMoney:
        return "BonusMenuMoney";
    case AdType::BonusMenuLives:
        return "BonusMenuLives";
    case AdType::BonusMenuDamageX2:
        return "BonusMenuDamageX2";
    case AdType::BonusMenuSpeedX2:
        return "BonusMenuSpeedX2";
    case AdType::BonusMenuSupportDamage:
        return "BonusMenuSupportDamage";
    case AdType::BonusMenuSupportSlow:
        return "BonusMenuSupportSlow";
    }
    return "Unknown";
}
