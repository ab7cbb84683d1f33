// One campaign level as content describes it, identified everywhere by its HashCode.
#pragma once

#include "battle/bonus_menu_settings.h"
#include "battle/build_tile_settings.h"
#include "battle/camera_bounds_settings.h"
#include "battle/decoration_settings.h"
#include "battle/enemy_wave_settings.h"
#include "battle/reward_and_scores_settings.h"
#include "battle/road_settings.h"
#include "battle/tower_balance_spesial.h"

#include <cstdint>
#include <string>
#include <vector>

class EnemyLevelDatabaseSettings {
public:
    std::int32_t HashCode = 0; // hash of Name; keys stored results, so it never changes once shipped
    std::string Name;
    std::string Scene; // the battle scene this level plays in
    int Money = 0;
    int Lives = 0;
    float WaveStartTime = 10.0f;
    float WaveForceButtonTime = 15.0f;
    int WaveForceButtonBonusMoney = 100;
    float WaveForceButtonFullBonusTime = 3.0f;
    std::string LeaderboardId;
    std::string AchievementId;
    ::RewardAndScoresSettings RewardAndScoresSettings;
    ::BonusMenuSettings BonusMenuSettings;
    std::string Background; // sprite id of the level-selection picture
    std::string Ambient;    // audio event path of the battle's ambience; empty takes the campaign's
    std::vector<EnemyWaveSettings> Waves;
    std::vector<::TowerBalanceSpesial> TowerBalanceSpesial;

    // The field the battle scene builds.
    std::vector<RoadSettings> Roads;
    std::vector<BuildTileSettings> Tiles;
    CameraBoundsSettings CameraBounds;
    std::vector<DecorationSettings> Decorations;
};
