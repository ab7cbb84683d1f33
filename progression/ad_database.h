// The advert economy (content/ads.json): what the win and lose screens' adverts pay, the energy-refill
// allowance and when interstitials come; and the advertising service's identifiers per platform.
#pragma once

#include <string>

class ContentPack;

// The advertising service's game identifiers and placements, per platform.
struct AdPlacements {
    std::string AndroidGameId;
    std::string IosGameId;
    bool TestMode = false;
    bool EnablePerPlacementMode = false;
    std::string InterstitialAndroidId;
    std::string InterstitialIosId;
    std::string RewardedAndroidId;
    std::string RewardedIosId;
};

class AdDatabase {
public:
    int CoefBonusReward() const { return _coefBonusReward; }
    int LoseMenuBonusLivesCount() const { return _loseMenuBonusLivesCount; }
    int ResetEnergyAdCount() const { return _resetEnergyAdCount; }
    int TimeResetAdCountForResetEnergy() const { return _timeResetAdCountForResetEnergy; }
    int InterstitialMinLevel() const { return _interstitialMinLevel; }
    int InterstitialFrequency() const { return _interstitialFrequency; }
    const AdPlacements& Placements() const { return _placements; }

private:
    friend class ContentPack; // the only writer: content/ads.json

    int _coefBonusReward = 0;
    int _loseMenuBonusLivesCount = 0;
    int _resetEnergyAdCount = 0;
    int _timeResetAdCountForResetEnergy = 0; // seconds
    int _interstitialMinLevel = 0;
    int _interstitialFrequency = 0;
    AdPlacements _placements;
};
