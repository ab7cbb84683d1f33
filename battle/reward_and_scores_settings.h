// Score weights and the player-money reward of one level.
#pragma once

struct RewardAndScoresSettings {
    int BaseMoney = 100;
    int BaseScoresForMoney = 1000;
    int BaseScoresForLives = 1000;
    int CoefForWaveForceReward = 2;
};
